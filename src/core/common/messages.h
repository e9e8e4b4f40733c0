#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Every text of the core (common, database, import) that a person reads, in
// one place: the system's own Chinese messages, and the few words the
// command lines of both programs take from the core. All of them go
// through Qt's translation functions in the context "Core"; the system's
// Chinese texts have no translation and stay as they are. The export's
// texts are in export/exporttexts.h.
class Core {
    Q_DECLARE_TR_FUNCTIONS(Core)
};

// --- Failures of the whole program -------------------------------------

// Start-up failure: the seller may open the help page or just quit.
QString FatalErrorText(const QString &prefix, const QString &error);
// Failure after which the program should be restarted.
QString RestartErrorText(const QString &prefix, const QString &error);
// The two lines of contact details, preceded by an empty line.
QString SupportContactBlock();
// The sentence that asks the seller to retry and then contact us.
QString RetryContactSentence();
// The settings could not be read / written (a window says so on opening
// and closing).
QString SettingsLoadFailedSentence();
QString SettingsSaveFailedSentence();
// "初始化参数失败，原因：" + reason.
QString SettingsLoadFailedReasonText(const QString &reason);

// The caption of the progress window of an import or an export.
QString ProgressCaption(bool import);
// "当前/总数：position/maximum", the label of a bar over records.
QString RecordProgressText(qint64 position, qint64 maximum);
// The reason a run stopped at the watcher's request.
QString ImportCancelledText();
QString ExportCancelledText();

// --- The command lines of both programs ----------------------------------

// The help lines of the global options (--home, --db, -h, -V), each ending
// with a line break.
QString GlobalOptionsHelp();
// The option errors, in the same words for every option of both programs.
QString OptionGivenTwiceText(const QString &name);
QString OptionNeedsValueText(const QString &name);
QString OptionTakesNoValueText(const QString &name);
QString UnknownOptionText(const QString &name);
QString UnexpectedArgumentText(const QString &argument);
// "see 'COMMAND --help'": the line after a usage error.
QString SeeHelpText(const QString &command);
// "usage: " before a usage line.
QString UsagePrefix();
// The help of the desktop program, ferrowind --help.
QString DesktopHelpText();
// The warning for a password given with --db: every user of the computer
// can read a command line while the program runs.
QString CommandLinePasswordWarningText();

// --- Files ---------------------------------------------------------------

QString NotRegularFileText(); // "不是普通文件"
// message + "原因：" + reason; the message alone when there is no reason.
QString WithReasonText(const QString &message, const QString &reason);
QString DescriptionNotInStoreText(const QString &path);
QString DescriptionUnreadableText(const QString &path);
// A description beyond the limit of 16 MB: the text to be saved, a file
// that is that large, a file that grew past the limit while it was read.
QString DescriptionTooLargeToSaveText(qint64 bytes);
QString DescriptionFileTooLargeText(const QString &path, qint64 bytes);
QString DescriptionFileGrewTooLargeText(const QString &path);
// "创建目录失败【folder】，原因：" + the system's reason.
QString CreateFolderFailedText(const QString &folder, const QString &reason);

// --- The application folder and the database, for the command lines --------

// Why the application folder is the one in use.
QString HomeFromOptionText();
QString HomeFromEnvironmentText();
QString HomeBesideProgramText();
QString HomeUserDataText();
// Why the database is the one in use.
QString DbFromOptionText();
QString DbFromEnvironmentText();
QString DbDefaultFileText();

// --- The database ----------------------------------------------------------

QString ConnectionPortInvalidText(const QString &port);
QString UnsupportedProviderText(const QString &provider);
QString ConnectionNoDataSourceText();
QString ConnectionEmptyText();
QString DataLinkChainText(const QString &path);
QString DataLinkMissingText(const QString &path);
QString DataLinkUnreadableText(const QString &path);
QString DataLinkEmptyText(const QString &path);
QString DbFailedWithoutReasonText();
QString DbNotOpenText();
QString DbFileNotNamedText();
// A database file that is not there, named in the system's separators.
QString DbFileMissingText(const QString &path);
QString DbFileUncreatableText();
QString DriverNotLoadedText(const QString &driver);
QString UnknownTableText(const QString &table);
QString UnsupportedTableKindText(int kind);
QString CreateDatabaseFailedPrefix();
QString OpenDatabaseFailedPrefix();
QString CreateTablesFailedPrefix();
QString TableCountMismatchText();
QString PlanRowGoneText(int id);
QString InvalidRegexText(const QString &pattern, const QString &reason);
// A text with a NUL character, which the database cannot hold.
QString NulCharacterNotStorableText();

// --- Categories --------------------------------------------------------------

QString EmptyCategoryNameText(); // "分类名称不能为空..."
QString ChildDepthText();        // "很抱歉，只能添加两层子分类！"
QString AllCategoriesText();     // "全部分类"

// --- Import ----------------------------------------------------------------

// "当前CSV文件【" + path + "】" CR LF: the head of the messages about a package.
QString CsvFileHeadText(const QString &path);
QString CsvOpenFailedText(const QString &path, const QString &reason);
// A file that is not UTF-16LE with byte-order mark; names the assistant of
// the dialog's kind (1, 2 Taobao 4.x / 5.x, 3 Paipai).
QString NotStandardPackageText(const QString &path, int kind);
QString NotTaobaoPackageText(const QString &path);
QString NotPaipaiPackageText(const QString &path);
// A header whose names are mostly of no column of the layout:
// "当前CSV文件【path】" CR LF "表头中下列列名无法识别，无法导入：" and the names.
QString UnknownHeaderColumnsText(const QString &path, const QStringList &names);
// UTF-16 text whose header is neither assistant's.
QString NotAnyPackageText(const QString &path);
// A file with nothing in it (0 bytes, or only the byte-order mark).
QString EmptyPackageText(const QString &path);
QString RowErrorText(const QString &path, int row, const QString &error);
QString TooManyFieldsText(int field);
// The per-file label while a package is read: the records so far and the
// share of the file read ("当前：6751（已读取文件的 11%）"); at the end the
// label is RecordProgressText with the real total.
QString ImportReadingProgressText(qint64 records, int percent);
// What a package holds beyond the limits of one cell (16 MB) and one
// description file, named by column or file.
QString CellTooLargeText(const QString &column, qint64 chars);
QString CellHasNulText(const QString &column);
QString RecordUnfinishedTooLongText(qint64 megabytes);
QString DescriptionWouldBeTooLargeText(const QString &column, qint64 bytes);
QString DescriptionFileTooLargeToImportText(const QString &path, qint64 bytes);
// "导入失败，原因：" + reason + the retry sentence and the support block.
QString ImportFailureText(const QString &reason);
QString ImportSucceededText();    // "导入成功！"
QString EmptyImportPlanText();    // "当前没有CSV文件可导入，..."
QString ChooseExistingCategoryText(); // "请先选择已有的分类..."
QString ImportFileMissingText();
QString ImportNotCsvText();
QString ImportPictureFolderMissingText();
// The same three, naming the file or folders (for the command line).
QString ImportFileMissingText(const QString &path);    // "当前导入文件不存在：" + path
QString ImportNotCsvText(const QString &path);         // "当前导入不是CSV文件：" + path
QString ImportPictureFolderMissingText(const QStringList &folders);
QString CategoryKeptText(const QString &name);
QString PartialRowsNotDeletedText(const QString &reason);
QString ImportingFileProgressText(int number, int count, const QString &path);
QString ScanFailedText(const QString &error); // "查询导入文件失败，原因：" + error
QString ChooseImportFolderText();
QString ImportFolderMissingText(const QString &folder);
QString FolderMissingText(const QString &folder);
QString LayoutNameText(int kind); // "淘宝助理4.X格式", ...; 0 "通用格式"
// A few words for a file of a plan that cannot be imported.
QString PackageMissingShortText();      // "文件不存在"
QString PackageUnreadableShortText();   // "无法读取"
QString PackageEmptyShortText();        // "空文件"
QString PackageUtf8ShortText();         // "UTF-8 文本，不是数据包"
QString PackageNotStandardShortText();  // "不是标准格式"
// "不是拍拍助理格式" when Paipai was asked for, else "不是淘宝助理格式".
QString PackageWrongKindShortText(bool paipaiAsked);
QString PictureFolderMissingShortText(); // "图片目录不存在"

// --- Batch edit of prices, quantities and titles ----------------------------

// The action named when a running import uses the category ("批量修改").
QString BatchEditActionText();
// One item an edit would take beyond what the layouts allow: its title
// longer than Taobao's 60 characters, its new price or quantity below 0 or
// beyond 1e12.
QString EditTitleTooLongLine(int bID, const QString &title, int length);
QString EditPriceOutOfRangeLine(int bID, const QString &title);
QString EditQuantityOutOfRangeLine(int bID, const QString &title);
// The refusal naming the items (the first `shown` of `total` lines).
QString BatchEditRefusedText(const QStringList &lines, qsizetype total);

// --- Clean-up of what unfinished imports left ------------------------------

QString ImportRunningText(const QStringList &processes);
// A run waiting for another one (a clean-up) to end, and giving up.
QString WaitingForRunText(const QString &run);       // "正在等待%1结束……"
QString WaitingForRunTimedOutText(const QString &run); // "等待%1结束超时，请稍后再试！"
QString ImportStartedMeanwhileText(qint64 process);
QString FilesNotRemovedText(const QStringList &files);
