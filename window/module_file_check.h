// ModuleFileProblem: whether a file may be handed to the system's loader as
// the report module, looked at before it is mapped.
//
// The loader maps a module's file as its headers say, so a file cut short
// (a copy interrupted, a disk that filled up) would be mapped past its end
// and kill the program when that memory is touched; and opening a FIFO in
// the module's place would wait for a writer forever. On Linux the file is
// therefore looked at first: only a plain file is opened, without waiting,
// and it must be an ELF file of this machine's byte order whose program
// header table, loadable segments, section header table and sections lie
// within its size. Elsewhere nothing is looked at here, and the system's
// loader says what it finds.
//
// A file swapped for another between this look and the load is not caught;
// the module sits in the program's own folders, which the user does not
// write to.
#ifndef TARVIK_WINDOW_MODULE_FILE_CHECK_H_
#define TARVIK_WINDOW_MODULE_FILE_CHECK_H_

#include <QString>
#include <optional>

// Why the file at path may not be loaded, as a fragment naming the file; or
// nothing when it may.
std::optional<QString> ModuleFileProblem(const QString& path);

#endif  // TARVIK_WINDOW_MODULE_FILE_CHECK_H_
