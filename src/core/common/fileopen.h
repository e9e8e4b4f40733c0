#pragma once
#include <QFile>
#include <QString>

// Opens `path` for reading, and only when it is a regular file: a FIFO, a
// socket or a device is looked at without blocking and refused, so that a
// file planted among a package's files can never hang a run. False with the
// reason (the system's message, or "不是普通文件").
bool OpenRegularFile(QFile &file, const QString &path, QString *reason = nullptr);

// The system's message for an error number.
QString SystemErrorText(int error);
