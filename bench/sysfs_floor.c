/* The least a battery printer can do: read every supply under the root
 * (OHMBROOK_SYSFS_ROOT, else /sys/class/power_supply), from its uevent file in
 * one read where it has one, else from its attribute files, and print one line
 * per battery and one for the AC supply. The benchmarks time the tool's whole
 * process against this one. */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int read_file(const char* root, const char* entry, const char* name, char* out, size_t size) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s/%s", root, entry, name);
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  ssize_t n = read(fd, out, size - 1);
  close(fd);
  if (n < 0) n = 0;
  while (n > 0 && (out[n - 1] == '\n' || out[n - 1] == ' ')) --n;
  out[n] = '\0';
  return 1;
}

/* The entry's uevent text, empty without one. */
static char uevent[4096];

/* POWER_SUPPLY_<NAME>= in the uevent text, else the attribute file. */
static int read_value(const char* root, const char* entry, const char* name, char* out, size_t size) {
  if (uevent[0] == '\0') return read_file(root, entry, name, out, size);
  char key[128];
  size_t k = (size_t)snprintf(key, sizeof key, "\nPOWER_SUPPLY_%s=", name);
  for (size_t i = 14; key[i] != '='; ++i)
    if (key[i] >= 'a' && key[i] <= 'z') key[i] = (char)(key[i] - 32);
  const char* at = strstr(uevent, key);
  if (at == NULL) return strcmp(name, "type") == 0 && read_file(root, entry, name, out, size);
  at += k;
  size_t n = strcspn(at, "\n");
  if (n >= size) n = size - 1;
  memcpy(out, at, n);
  out[n] = '\0';
  return 1;
}

static long number(const char* root, const char* entry, const char* a, const char* b) {
  char value[64];
  if (read_value(root, entry, a, value, sizeof value) || read_value(root, entry, b, value, sizeof value))
    return strtol(value, NULL, 10);
  return -1;
}

static int by_name(const struct dirent** a, const struct dirent** b) { return strcmp((*a)->d_name, (*b)->d_name); }

int main(void) {
  const char* root = getenv("OHMBROOK_SYSFS_ROOT");
  if (root == NULL || *root == '\0') root = "/sys/class/power_supply";
  struct dirent** entries;
  int count = scandir(root, &entries, NULL, by_name);
  if (count < 0) return 1;
  int battery = 0;
  for (int i = 0; i < count; ++i) {
    const char* name = entries[i]->d_name;
    char type[64], status[64];
    uevent[0] = '\n';
    if (name[0] == '.' || !read_file(root, name, "uevent", uevent + 1, sizeof uevent - 1)) uevent[0] = '\0';
    if (name[0] != '.' && read_value(root, name, "type", type, sizeof type)) {
      if (strcmp(type, "Battery") == 0) {
        if (!read_value(root, name, "status", status, sizeof status)) strcpy(status, "Unknown");
        long capacity = number(root, name, "capacity", "capacity");
        long now = number(root, name, "energy_now", "charge_now");
        long full = number(root, name, "energy_full", "charge_full");
        long design = number(root, name, "energy_full_design", "charge_full_design");
        long rate = number(root, name, "power_now", "current_now");
        long voltage = number(root, name, "voltage_now", "voltage_now");
        printf("Battery %d: %s, %ld%%, %ld/%ld/%ld, rate %ld, %ld uV\n", battery++, status, capacity, now, full,
               design, rate, voltage);
      } else if (strcmp(type, "Mains") == 0) {
        char online[16];
        if (read_value(root, name, "online", online, sizeof online))
          printf("Adapter: %s\n", strcmp(online, "1") == 0 ? "on-line" : "off-line");
      }
    }
    free(entries[i]);
  }
  free(entries);
  return 0;
}
