// What the report module exports besides its entry point: the classes the
// tests reach into. Everything else in the module stays hidden.
#ifndef TARVIK_REPORT_WINDOW_MODULE_EXPORT_H_
#define TARVIK_REPORT_WINDOW_MODULE_EXPORT_H_

#include <QtGlobal>

#if defined(TARVIK_BUILDING_REPORT_MODULE)
#define TARVIK_REPORT_MODULE_API Q_DECL_EXPORT
#else
#define TARVIK_REPORT_MODULE_API Q_DECL_IMPORT
#endif

#endif  // TARVIK_REPORT_WINDOW_MODULE_EXPORT_H_
