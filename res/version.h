/* The program's version: the one place it is set. The version resource, the
   about box, the language file, --version and the release archives take it
   from here; keep the numbers and the text in step. */
#ifndef OHMBROOK_VERSION_H
#define OHMBROOK_VERSION_H

#define OHM_VERSION_NUMBERS 0,2,0,0
#define OHM_VERSION_TEXT "0.2.0"

#endif
