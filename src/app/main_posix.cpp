// Entry point of the Linux command-line tool.
#include <cstdio>

int main(int argc, char** argv) {
  std::fputs("ohmbrook: not built yet\n", stderr);
  return 2;
}
