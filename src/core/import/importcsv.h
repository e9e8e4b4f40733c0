#pragma once
#include <QString>
#include <QStringList>

#include "common/tablekind.h"

class ProgressBar;
class RunLease;
class TDm;
struct RunCounts;

// What the import dialog decides for one package.
struct ImportFileOptions {
    QString filePath;          // the package
    int targetCategory = 0;    // cID given to every row
    bool importPictures = false;
    QString pictureSourceDir;  // where the package's pictures are
    QString pictureStoreDir;   // empty: the picture store (ImageStoreDir())
    ProgressBar *progress = nullptr; // per-file bar and label; may be null
    RunCounts *counts = nullptr;     // receives what the run did (also on failure); may be null
    // The run's lease, renewed with every batch of rows committed (a run
    // taken for dead stops there, its batch not committed); may be null.
    RunLease *lease = nullptr;
    // False: nothing reaches the picture store or the description store (no
    // file, no entry); the rows name the files as a real run would (a dry
    // run, whose rows go again).
    bool writeStores = true;
    // Receives, when given, the table columns the package's header fills
    // (with 图片1..图片5 of a Taobao package whose pictures are taken).
    QStringList *columnsKept = nullptr;
};

// Imports one data package into the item table of its layout: BabyData for
// Taobao 4.x, BabyNewData for Taobao 5.x, PPData for Paipai (Youa and beyond:
// the table of that kind with the generic column list, which YAData does not
// have, so such a run fails when it opens its statement).
//
// `kind` is the dialog's TableKind: Taobao4 (read as 4.x unless the file has
// the 5.x "version" header, which raises it to Taobao5 and leaves it raised
// for the caller), Taobao5, Paipai. Fields are stored by position, with the
// rewrites of 店铺类目, 宝贝属性, 宝贝描述 / 商品详情 (descriptions go to the
// description store) and, when pictures are imported, the pictures copied
// into the store and 图片1..图片5 filled.
//
// Progress: the bar's position follows the record counter and its maximum
// the total that the share of the file read so far points to, so the bar
// shows that share; the label reads "当前：records（已读取文件的 n%）". At the
// end of the file the maximum is the number of records and the label
// "当前/总数：records/records". The share of the file read so far also goes
// to the bar's SetBytes() as the reading goes on.
//
// Rows are written in batches inside a transaction (joining the caller's if
// one is open; the batches commit it). On failure every row before the
// failing record is committed and stays under the category; the failing row
// is not stored; pictures and description files written stay. `message`
// then holds the text to show (open failure, not UTF-16, wrong assistant, or
// "出错行号：" with the record number).
//
// The function does not create the category, make it visible, convert 5.x
// rows into BabyData or copy rows into BaseData: the caller does that.
bool ImportCsvFile(TDm &dm, TableKind &kind, const ImportFileOptions &options, QString *message);
