#include "report_window/saving/save_failure_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>
#include <cerrno>

namespace {

struct KnownReason {
  int code;  // errno
  const char* words;
};

// Matched by the text Qt gives for the code, the only trace of it that
// QSaveFile keeps.
const KnownReason kKnownReasons[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("SaveFailureText", "диск заполнен")},
#ifdef EDQUOT
    {EDQUOT, QT_TRANSLATE_NOOP("SaveFailureText", "диск заполнен")},
#endif
    {EFBIG, QT_TRANSLATE_NOOP("SaveFailureText", "файл больше, чем разрешено записать")},
    {EROFS, QT_TRANSLATE_NOOP("SaveFailureText", "файловая система только для чтения")},
    {EACCES, QT_TRANSLATE_NOOP("SaveFailureText", "нет прав на запись")},
    {EPERM, QT_TRANSLATE_NOOP("SaveFailureText", "нет прав на запись")},
    {ENOENT, QT_TRANSLATE_NOOP("SaveFailureText", "такой папки нет")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SaveFailureText", "в пути файл на месте папки")},
    {EISDIR, QT_TRANSLATE_NOOP("SaveFailureText", "под этим именем папка")},
};

}  // namespace

QString SaveFailureText(const QString& system_reason) {
  for (const KnownReason& known : kKnownReasons) {
    if (system_reason == qt_error_string(known.code)) {
      return QCoreApplication::translate("SaveFailureText", known.words);
    }
  }
  // What a device says before any error, when the system gave no reason.
  if (system_reason == QFile().errorString()) {
    return QCoreApplication::translate("SaveFailureText", "система не назвала причину");
  }
  QString text = system_reason;
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}
