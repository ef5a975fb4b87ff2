// How the library marks the functions it exports from the shared library.
#ifndef PDF417_EXPORT_H
#define PDF417_EXPORT_H

#if defined(_WIN32)
#define PDF417_EXPORT
#else
#define PDF417_EXPORT __attribute__((visibility("default")))
#endif

#endif
