// The results files a folder offers, and the full path of one of them.
//
// ListResultFiles lists the plain files whose names match "*.txt*" ignoring
// case (so "x.TXT" and "notes.txt.bak", not "notes.md"), read-only ones
// included; folders, hidden (dot) files, FIFOs, sockets and devices are left
// out. Names are sorted ignoring case.
#ifndef TARVIK_UI_FILE_LIST_H_
#define TARVIK_UI_FILE_LIST_H_

#include <QString>
#include <QStringList>

QStringList ListResultFiles(const QString& folder);

// The folder, a "/" unless it already ends with one, and the name.
QString FullFilePath(const QString& folder, const QString& name);

#endif  // TARVIK_UI_FILE_LIST_H_
