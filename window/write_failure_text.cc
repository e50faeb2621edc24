/*
 * Turns a failed write into a short reason. Two failure types are matched first by their dynamic
 * type. An EInOutError's code is then sorted into a cause. Anything left falls back to the error
 * box's text.
 */
#include "window/write_failure_text.h"

#include <QCoreApplication>
#include <cerrno>

#include "core/in_out_error.h"
#include "core/platform/durable_file.h"
#include "window/application_title.h"

namespace {

// The codes of core/in_out_error.h: errno values past kErrnoCodeBase on
// POSIX systems, the system's own codes on Windows (which stay below it).
enum class Cause { kOther, kDiskFull, kReadOnly, kHeld, kAccessDenied, kNotFound };

// POSIX codes arrive offset by kErrnoCodeBase, so they never clash with the small Windows codes
// beside them. For example, ENOSPC arrives as kErrnoCodeBase + ENOSPC and reaches kDiskFull, just
// as code 112 does.
Cause CauseOf(int code) {
  switch (code) {
    case tarvik::kErrnoCodeBase + ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT, so an exceeded quota counts as a full disk only where it
    // is defined.
    case tarvik::kErrnoCodeBase + EDQUOT:
#endif
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
      return Cause::kDiskFull;
    case tarvik::kErrnoCodeBase + EROFS:
    case 19:  // ERROR_WRITE_PROTECT
      return Cause::kReadOnly;
    case tarvik::kSharingViolation:
    case 33:  // ERROR_LOCK_VIOLATION
      return Cause::kHeld;
    case tarvik::kFileAccessDenied:
      return Cause::kAccessDenied;
    case tarvik::kFileNotFound:
      return Cause::kNotFound;
    default:
      return Cause::kOther;
  }
}

// The context matches the one the QT_TRANSLATE_NOOP marks below use, so their translations are
// found at run time.
QString Tr(const char* text) { return QCoreApplication::translate("WriteFailureText", text); }

}  // namespace

QString WriteFailureText(const tarvik::Failure& failure) {
  if (dynamic_cast<const tarvik::FileChangedElsewhere*>(&failure) != nullptr) {
    return Tr(QT_TRANSLATE_NOOP("WriteFailureText", "файл изменила другая программа"));
  }
  if (dynamic_cast<const tarvik::FileHasOtherNames*>(&failure) != nullptr) {
    return Tr(QT_TRANSLATE_NOOP("WriteFailureText",
                                "у файла есть другие имена (жёсткие ссылки), и замена файла "
                                "разделила бы его на два"));
  }
  // A code of kOther breaks out of the switch to the same fallback as a failure of any other type.
  if (const auto* error = dynamic_cast<const tarvik::EInOutError*>(&failure)) {
    switch (CauseOf(error->ErrorCode())) {
      case Cause::kDiskFull:
        return Tr(QT_TRANSLATE_NOOP("WriteFailureText", "диск заполнен"));
      case Cause::kReadOnly:
        return Tr(QT_TRANSLATE_NOOP("WriteFailureText", "файловая система только для чтения"));
      case Cause::kHeld:
        return Tr(QT_TRANSLATE_NOOP("WriteFailureText", "файл занят другой программой"));
      case Cause::kAccessDenied:
        return Tr(QT_TRANSLATE_NOOP("WriteFailureText", "нет прав на запись"));
      case Cause::kNotFound:
        return Tr(QT_TRANSLATE_NOOP("WriteFailureText", "файла или папки больше нет"));
      case Cause::kOther:
        break;
    }
  }
  // Dropping the stop makes the fallback match the other reasons. Text without a stop is returned
  // unchanged.
  QString text = ErrorBoxText(failure);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}
