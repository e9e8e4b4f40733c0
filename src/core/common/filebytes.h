#pragma once
#include <QByteArray>
#include <QString>

// Whole-file reads and writes for the small text files of the settings
// folder.

// Reads the file. A missing file is no failure: `bytes` is empty and
// `exists` false. False with the reason when the file exists but cannot be
// read (a folder, a FIFO or a device in its place included).
bool ReadFileBytes(const QString &path, QByteArray *bytes, bool *exists = nullptr, QString *reason = nullptr);

// Replaces the file's content in one step (a failed write leaves the old
// content). False with the reason when the file cannot be written, a
// read-only file included.
bool WriteFileBytes(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
