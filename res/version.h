/* The program's version, for the version resource and for builds without one. */
#ifndef OHMBROOK_VERSION_H
#define OHMBROOK_VERSION_H

#define OHM_VERSION_NUMBERS 0,1,0,0
#define OHM_VERSION_TEXT "0.1.0.0"

#endif
