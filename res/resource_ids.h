/* Resource ids: the one list that the resource script and the code share.
   Plain #defines so that windres can read it too. */
#ifndef OHMBROOK_RESOURCE_IDS_H
#define OHMBROOK_RESOURCE_IDS_H

#define IDI_PROGRAM 101
#define IDI_ROW 102

#endif
