// A shared library that loads but lacks the report module's entry point.
extern "C" int TarvikNotAReportWindow() { return 0; }
