#pragma once
#include "common/backgroundcopier.h"
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <memory>

#include "common/runcounts.h"
#include "common/tablekind.h"
#include "import/csvreader.h"
#include "import/storenaming.h"

class ProgressBar;
class ItemInsert;
class RunLease;
class TDm;

struct ImportOptionsResolved {
    QString filePath;
    int targetCategory = 0;
    bool importPictures = false;
    QString pictureSourceDir;
    QString pictureStoreDir;
    RunLease *lease = nullptr;             // renewed with every batch; may be null
    bool writeStores = true;               // see ImportFileOptions
    QStringList *columnsKept = nullptr;
};

// Stores the records of one package, field by field, into rows of the item
// table of its layout: the consumer side of the reader.
//
// A record becomes a row only when it is complete and holds something (a
// blank line writes nothing anywhere): then its description becomes the
// bytes of its description file and its pictures are read for their
// digests (beside the reading, on the copier's thread). Rows are held and
// stored in batches: the batch's pictures and description files first get
// their names in the stores (StoreNaming; a row's cells name what it
// decided), the description files are written, the rows go to the
// database, and the pictures are copied beside the next records.
class ImportRowSink : public CsvSink {
public:
    // Rows are held and stored this many at a time...
    static constexpr int kRowsPerBatch = 500;
    // ...or sooner when their text grows beyond this many characters.
    static constexpr qsizetype kHeldChars = 32 * 1024 * 1024;
    // Rows are committed after this many.
    static constexpr int kBatchRows = 2000;

    ImportRowSink(TDm &dm, TableKind kind, const ImportOptionsResolved &options,
                  ProgressBar *progress);
    ~ImportRowSink() override;

    CsvHeaderAnswer Header(const CsvHeaderLines &lines) override;
    void BeginRecord() override;
    CsvFieldStep Field(int index, QStringView raw) override;
    void EndOfLine() override;
    void EndOfFile() override;

    // Stores the rows still held (after a failure while reading: the rows
    // before it stay) and releases the statement; the row being built, if
    // any, is not stored.
    void Close();
    TableKind Kind() const { return kind_; }
    // What the run stored and copied so far; waits for the picture copies
    // asked for. `files` stays 0: the caller counts files.
    RunCounts Counts();
    // The bytes of the file read so far, for the progress shown.
    void SetBytesRead(qint64 done, qint64 total);

private:
    // What happens to a field of one column.
    enum class Store { Integer, Decimal, Text, ShopCategory, Properties, Description, Detail };
    struct Column {
        QString name;
        Store store = Store::Text;
    };
    // A file of the package the row takes into a store.
    struct StoreFile {
        StoreNaming::Request request;
        QString source;    // the package's file
        QByteArray data;   // or the bytes of a description file the run writes
        int ticket = 0;    // its digest, read by the copier
        int row = 0;       // index of the held row
        int column = -1;   // Paipai picture or detail column; -1 for a 新图片 entry
    };
    struct HeldRow {
        QVariantList values;
        int record = 0;
    };

    void openStatement(const QStringList &fileColumns, bool endsAtLastColumn);
    void resetRow();
    void storeRow();
    void flush();
    void applyNames();
    void copyFiles();
    void takeDescription(int column, const QString &text);
    void takeDetail(int column, const QString &value);
    void takeTaobaoPictures();
    void takePaipaiPictures();
    void takePicture(const QString &source, const QString &wanted, const QString &extension, int column);
    int columnIndex(const QString &name) const;
    CsvError rowError(const QString &message) const;

    TDm &dm_;
    TableKind kind_;
    ImportOptionsResolved opt_;
    ProgressBar *progress_;
    QString sourceDir_;      // picture source folder with a trailing separator
    BackgroundCopier copier_; // digests and copies run beside the reading
    QString home_;           // the application folder with a trailing separator
    QString packageBase_;    // the package path without its extension
    StoreNaming naming_;

    QList<Column> columns_;
    std::unique_ptr<ItemInsert> insert_;
    QVariantList values_;
    bool rowOpen_ = false;
    bool rowHasContent_ = false; // a field of the current record is not empty
    int rowRecord_ = 0;          // the record number of the row being built
    int batches_ = 0;            // batches committed
    int records_ = 0;
    QList<HeldRow> held_;
    std::deque<StoreFile> files_; // of the held rows
    qsizetype heldChars_ = 0;
    bool flushFailed_ = false;
    int uncommittedRows_ = 0;
    bool descriptionStoreMade_ = false; // the folder of description files is there
    qint64 bytesDone_ = 0;
    qint64 bytesTotal_ = 0;
    RunCounts counts_;
    // The statement column of each column of the file (-1: not kept), fixed
    // once per file from its header; cells after the header's last column
    // go on into the statement's columns from overflowStart_.
    QList<int> fileColumns_;
    int overflowStart_ = 0;
    int lastFileColumn_ = -1; // the record ends after this cell; -1: no end

    int nameIndex_ = -1;
    int cidIndex_ = -1;
    int checkIndex_ = -1;
    int newPictureIndex_ = -1;       // 新图片
    int pictureIndex_[5] = {-1, -1, -1, -1, -1}; // 图片1..5, or 图片, 图片2..5 for Paipai
    QRegularExpression mainPictures_;
};
