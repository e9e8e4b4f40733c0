#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// The file a data package is written to. Whatever the mode, the bytes go to
// a temporary file beside it ("NAME.ferrowind-unfinished-XXXXXXXX.tmp",
// see common/unfinishedfiles.h), held exclusively, which takes the file's
// name only on Commit(), once it is whole and on the disk: the name holds
// either what it held before the run or the complete new file, also when
// the run fails, is cancelled or is killed. Writes are unbuffered and
// checked: each Write() hands its bytes to the file, and a write the system
// refuses says why.
//
// Three ways to open it:
// - Create: a new file. The name must be free: a file that appears there
//   meanwhile is never replaced ("打开写入文件失败！" / "写入文件失败！"
//   with the system's reason).
// - Append: the temporary file starts as a copy of the existing file, and
//   the new bytes go after its last byte. When another program has put a
//   file in its place (or removed it) meanwhile, Commit() fails and leaves
//   that alone.
// - Replace: an existing file (or a link at its name) is rewritten.
// Append and Replace hold the existing file locked until the end (the lock
// every export takes), so two runs never write one file at the same time;
// they only ever open a regular file (never a FIFO or a device), and Append
// never reads through a symbolic link at the file's name.
//
// Opening removes the temporary files that killed runs left in the file's
// folder, whatever file they were writing.
class CsvFileSink {
public:
    enum class Mode { Create, Append, Replace };

    CsvFileSink();
    ~CsvFileSink(); // Close()
    CsvFileSink(const CsvFileSink &) = delete;
    CsvFileSink &operator=(const CsvFileSink &) = delete;

    // False with "打开写入文件失败！" and the reason when the file cannot be
    // opened or is held by another run; "写入文件失败！" and the reason when
    // the existing file cannot be copied for appending.
    bool Open(const QString &path, Mode mode, QString *error);
    bool IsOpen() const;
    // The bytes the file held when it was opened (0 unless appending).
    qint64 SizeAtOpen() const { return sizeAtOpen_; }
    // The last `n` bytes written so far (right after opening to append: the
    // end of the existing file).
    QByteArray LastBytes(qint64 n);

    // False with "写入文件失败！" and the system's reason when the write
    // fails (a full disk says so), "写入文件大小不符！" when the system takes
    // fewer bytes than given without saying why.
    bool Write(const QByteArray &bytes, QString *error);

    // Puts the file in place and closes it. False with "写入文件失败！" and
    // the reason when that fails; the name then holds what it held before.
    bool Commit(QString *error);
    // Closes without Commit: the temporary file goes, the name holds what it
    // held before.
    void Close();

private:
    QString path_;
    Mode mode_ = Mode::Create;
    std::unique_ptr<QFile> file_;   // the temporary file written
    QString tempPath_;              // its name
    std::unique_ptr<QFile> target_; // Append, Replace: the existing file, held locked
    qint64 sizeAtOpen_ = 0;
};

