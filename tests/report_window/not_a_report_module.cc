// Shared libraries that load but are not this build's report module: built
// plain, it lacks the entry points; built with OTHER_BUILD, it has them but
// was built against other declarations (its factory must never be called).
#if defined(OTHER_BUILD)
extern "C" const char* TarvikReportInterface() { return "another build"; }
extern "C" void* TarvikMakeReportWindow(void*) { __builtin_trap(); }
#else
extern "C" int TarvikNotAReportWindow() { return 0; }
#endif
