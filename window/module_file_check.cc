/*
 * On Linux, a module file is checked before it is loaded. ModuleFileProblem first calls stat, so
 * that anything but a plain file is refused without being opened. It then opens the file without
 * blocking, checks what was opened with fstat, and reads the ELF identity. For a file of this
 * machine's byte order it has TablesWithinFile walk the header tables of the matching 32- or
 * 64-bit layout. That walk reads through ReadAt and bounds every extent with Within. Each refusal
 * is a fragment naming the file; on other systems nothing is checked and nothing is returned.
 */
#include "window/module_file_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#if defined(__linux__)
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// offset + length <= size, without overflow.
bool Within(uint64_t offset, uint64_t length, uint64_t size) {
  // Comparing length with size - offset rather than offset + length with size keeps a huge offset
  // from wrapping round: with offset 2^64 - 8, length 16 and size 100, the first test already
  // fails.
  return offset <= size && length <= size - offset;
}

// Reads exactly length bytes at offset, looping because pread may return fewer. A call interrupted
// by a signal is retried. An error, or end of file (n == 0) before all bytes have come, gives
// false, so a file shorter than the range asked for fails here.
bool ReadAt(int fd, void* into, size_t length, uint64_t offset) {
  auto* bytes = static_cast<char*>(into);
  while (length > 0) {
    const ssize_t n = ::pread(fd, bytes, length, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

// Whether every table and every part the loader maps lies within the file.
template <typename Header, typename ProgramHeader, typename SectionHeader>
bool TablesWithinFile(int fd, uint64_t size) {
  Header header;
  // The size test refuses a file too short to hold the header before anything is read.
  if (size < sizeof header || !ReadAt(fd, &header, sizeof header, 0)) return false;
  if (header.e_phnum > 0) {
    // An entry size other than this struct's would make the reads below misread fields. The whole
    // table is bounded before any entry is read, with the count widened to 64 bits before it is
    // multiplied.
    if (header.e_phentsize != sizeof(ProgramHeader) ||
        !Within(header.e_phoff, uint64_t{header.e_phnum} * sizeof(ProgramHeader), size)) {
      return false;
    }
    for (uint64_t i = 0; i < header.e_phnum; ++i) {
      ProgramHeader segment;
      if (!ReadAt(fd, &segment, sizeof segment, header.e_phoff + i * sizeof segment)) return false;
      // Only PT_LOAD segments are mapped from the file, so only their file extent, p_filesz, is
      // bounded.
      if (segment.p_type == PT_LOAD && !Within(segment.p_offset, segment.p_filesz, size)) {
        return false;
      }
    }
  }
  // An e_shoff of zero means there is no section header table, so nothing more is bounded.
  if (header.e_shoff != 0) {
    if (header.e_shentsize != sizeof(SectionHeader)) return false;
    SectionHeader first;
    if (!Within(header.e_shoff, sizeof first, size) ||
        !ReadAt(fd, &first, sizeof first, header.e_shoff)) {
      return false;
    }
    // With very many sections the count is kept in the first one.
    const uint64_t count = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
    // The whole table must lie within the file before its entries are read one by one.
    if (!Within(header.e_shoff, count * sizeof(SectionHeader), size)) return false;
    for (uint64_t i = 0; i < count; ++i) {
      SectionHeader section;
      if (!ReadAt(fd, &section, sizeof section, header.e_shoff + i * sizeof section)) return false;
      // SHT_NOBITS sections take no bytes in the file, so their size is not held to it.
      if (section.sh_type != SHT_NOBITS && !Within(section.sh_offset, section.sh_size, size)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::optional<QString> ModuleFileProblem(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const QByteArray name = QFile::encodeName(path);
  // Looked at before it is opened: opening a FIFO would wait for a writer.
  struct stat named {};
  // A missing or unreadable path gives the system's own reason, after the file's name.
  if (::stat(name.constData(), &named) != 0) {
    return QStringLiteral("%1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
  }
  const QString not_plain =
      QCoreApplication::translate("ReportModuleLoader", "%1 не обычный файл").arg(shown);
  if (!S_ISREG(named.st_mode)) return not_plain;
  // Should it have become something else since, opening still never waits.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return QStringLiteral("%1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
  }
  std::optional<QString> problem;
  struct stat info {};
  unsigned char ident[EI_NIDENT] = {};
  // fstat checks what was actually opened, since the path may name something else by now.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = not_plain;
  } else if (!ReadAt(fd, ident, sizeof ident, 0) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
    problem = QCoreApplication::translate("ReportModuleLoader", "%1 не модуль: нет заголовка ELF")
                  .arg(shown);
  } else {
    const auto size = static_cast<uint64_t>(info.st_size);
    // An ELF file of the other byte order, or of a class other than 32 or 64 bit, leaves whole
    // false, so it gets the same message as a file cut short.
    const unsigned char native =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    bool whole = false;
    if (ident[EI_DATA] == native && ident[EI_CLASS] == ELFCLASS64) {
      whole = TablesWithinFile<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(fd, size);
    } else if (ident[EI_DATA] == native && ident[EI_CLASS] == ELFCLASS32) {
      whole = TablesWithinFile<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(fd, size);
    }
    if (!whole) {
      problem = QCoreApplication::translate("ReportModuleLoader",
                                            "%1 повреждён: его части, названные в заголовке ELF, "
                                            "лежат за концом файла")
                    .arg(shown);
    }
  }
  ::close(fd);
  // The descriptor is closed on every path that opened it before the result is returned.
  return problem;
}

#else

// No check here, so the system's loader reports what it finds.
std::optional<QString> ModuleFileProblem(const QString&) { return std::nullopt; }

#endif
