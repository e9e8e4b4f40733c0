#pragma once
#include "common/backgroundcopier.h"
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "common/runcounts.h"
#include "common/tablekind.h"
#include "import/csvreader.h"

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
    QStringList *descriptionFiles = nullptr; // receives the description files written
};

// Stores the records of one package, field by field, into rows of the item
// table of its layout: the consumer side of the reader.
class ImportRowSink : public CsvSink {
public:
    // Rows are committed in batches of this many.
    static constexpr int kBatchRows = 2000;

    ImportRowSink(TDm &dm, TableKind kind, const ImportOptionsResolved &options,
                  ProgressBar *progress);
    ~ImportRowSink() override;

    CsvHeaderAnswer Header(const CsvHeaderLines &lines) override;
    void BeginRecord() override;
    CsvFieldStep Field(int index, QStringView raw) override;
    void EndOfLine() override;
    void EndOfFile() override;

    // Releases the statement; the row being built, if any, is not stored.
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

    void openStatement(const QStringList &fileColumns, bool endsAtLastColumn);
    void resetRow();
    void storeRow();
    QString saveDescription(const QString &text);
    QString copyDetailFile(const QString &value);
    void taobaoPictures();
    void paipaiPictures();
    void copyPicture(const QString &from, const QString &to);
    int columnIndex(const QString &name) const;

    TDm &dm_;
    TableKind kind_;
    ImportOptionsResolved opt_;
    ProgressBar *progress_;
    QString sourceDir_;      // picture source folder with a trailing separator
    BackgroundCopier copier_; // picture copies run beside the reading
    QString storeDir_;       // picture store with a trailing separator
    QString packageBase_;    // the package path without its extension

    QList<Column> columns_;
    std::unique_ptr<ItemInsert> insert_;
    QVariantList values_;
    QList<bool> filled_;     // set during the current record text
    QList<bool> boundNull_;  // the statement holds NULL for the column
    bool rowOpen_ = false;
    bool rowHasContent_ = false; // a field of the current record is not empty
    int batchRows_ = 0;
    int batches_ = 0;
    int records_ = 0;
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
