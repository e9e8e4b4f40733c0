#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// The file a data package is written to, held exclusively while it is
// written (an advisory lock that every export takes, so two runs never
// write one file at the same time). Writes are unbuffered and checked: each
// Write() hands its bytes to the file in one operation.
//
// Three ways to open it:
// - Create: a new file (an existing one, if any, is truncated);
// - Append: the new bytes go after the file's last byte;
// - Replace: an existing file is rewritten through a temporary file beside
//   it ("NAME.ferrowind-unfinished-XXXXXXXX.tmp"), which takes the file's
//   place only on Commit(); until then, and for good when the run fails, the
//   old file stays as it was. Such files left by a run that was killed are
//   removed by the next rewrite of the same file.
// Create and Append never write through a symbolic link at the file's name
// and open only a regular file (never a FIFO or a device).
class CsvFileSink {
public:
    enum class Mode { Create, Append, Replace };

    CsvFileSink();
    ~CsvFileSink(); // Close()
    CsvFileSink(const CsvFileSink &) = delete;
    CsvFileSink &operator=(const CsvFileSink &) = delete;

    // False with "打开写入文件失败！" and the reason when the file cannot be
    // opened or is held by another run.
    bool Open(const QString &path, Mode mode, QString *error);
    bool IsOpen() const;
    // The bytes the file held when it was opened (0 unless appending).
    qint64 SizeAtOpen() const { return sizeAtOpen_; }

    // False with "写入文件失败！" and the reason when the write fails,
    // "写入文件大小不符！" when fewer bytes were written than given.
    bool Write(const QByteArray &bytes, QString *error);

    // Append: cuts the file back to its size at opening (after a failure,
    // so that no partial record stays at its end). False when not appending
    // or when that fails.
    bool CutBack();

    // Closes the file; a replacing file takes the old file's place. False
    // with "写入文件失败！" when that fails (the old file then stays).
    bool Commit(QString *error);
    // Closes without Commit: a replacing file is removed and the old file
    // stays; created and appended files keep what was written.
    void Close();

private:
    QString path_;
    Mode mode_ = Mode::Create;
    std::unique_ptr<QFile> file_;   // the file written
    std::unique_ptr<QFile> target_; // Replace: the old file, held locked
    qint64 sizeAtOpen_ = 0;
};

