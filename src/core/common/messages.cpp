/*
 * Builds every reader-facing text of the core from translatable pieces, each passed through
 * Core::tr so that translators see them under the context "Core". Most functions return one fixed
 * sentence. The larger ones assemble a message from a head such as CsvFileHeadText, the detail,
 * and the shared tails RetryContactSentence and SupportContactBlock. Multi-line dialog messages
 * break their lines with CR LF, while help text and lists of files use LF. Values go in through
 * QString::arg or are appended outside tr, so paths, reasons and numbers are never part of a
 * translated source string.
 */
#include "common/messages.h"
#include <QDir>

namespace {
// The line break of every multi-line message box text in this file; two in a row make an empty
// line.
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// --- Failures of the whole program -------------------------------------

QString SupportContactBlock()
{
    // Starts with two breaks so that the block is set off by an empty line from whatever precedes
    // it. The two sentences are also separated by an empty line.
    return kCrLf + kCrLf + Core::tr("技术支持：请在 Ferrowind V 的问题反馈页面留言，并附上以上错误信息。") + kCrLf
           + kCrLf + Core::tr("反馈时请说明您的操作步骤和所用数据包的来源，我们会尽快答复。");
}

QString FatalErrorText(const QString &prefix, const QString &error)
{
    // The text reads: prefix line, error, an empty line, the two sentences that explain the yes
    // and no answers, then advice and the support block. The dialog that shows it must offer yes
    // and no buttons for those sentences to make sense.
    return prefix + kCrLf + error + kCrLf + kCrLf
           + Core::tr("选择“是”：将退出程序，同时可查看该错误的相关解决方法；") + kCrLf
           + Core::tr("选择“否”：将退出程序。") + kCrLf + kCrLf
           + Core::tr("请尝试我们提供的解决方法处理一下，再重新打开软件，如果仍然无法运行，请联系我们协助解决！")
           + SupportContactBlock();
}

QString RestartErrorText(const QString &prefix, const QString &error)
{
    // Like FatalErrorText but without the yes/no sentences, so any plain message box can show it.
    return prefix + kCrLf + error + kCrLf + kCrLf
           + Core::tr("请重新打开软件，如果仍然出现该问题，请联系我们协助解决！") + SupportContactBlock();
}

QString RetryContactSentence() { return Core::tr("请重试该功能，如果仍然出现该问题，请联系我们协助解决！"); }

QString SettingsLoadFailedSentence()
{
    // The two settings sentences differ only in their first clause, load or save, and each ends
    // with the same restart-and-contact advice.
    return Core::tr("初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！");
}

QString SettingsSaveFailedSentence()
{
    return Core::tr("保存参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！");
}

// The reason is appended after the translated label, so it reaches the reader untranslated, as the
// system gave it.
QString SettingsLoadFailedReasonText(const QString &reason) { return Core::tr("初始化参数失败，原因：") + reason; }

QString ProgressCaption(bool import) { return import ? Core::tr("正在导入数据...") : Core::tr("正在导出数据..."); }

QString RecordProgressText(qint64 position, qint64 maximum)
{
    // For example, position 3 and maximum 10 give the label followed by "3/10"; the numbers are
    // plain digits without group separators.
    return Core::tr("当前/总数：") + QString::number(position) + u'/' + QString::number(maximum);
}

QString ImportCancelledText() { return Core::tr("导入已取消"); }
QString ExportCancelledText() { return Core::tr("导出已取消"); }

// --- The command lines of both programs ----------------------------------

QString GlobalOptionsHelp()
{
    // One translatable block. Each line ends with \n and the descriptions start at the same
    // column, so a new option must keep that indentation for the help to stay aligned.
    return Core::tr("  --home DIR      the application folder: database, pictures, descriptions, settings\n"
                    "  --db CONNECTION the database: a SQLite file (PATH or \"Provider=SQLite;Data Source=PATH\")\n"
                    "                  or a PostgreSQL server (\"Provider=PostgreSQL;Host=H;Port=P;Database=D;\n"
                    "                  User ID=U\" or postgresql://U@H:P/D); passwords come from ~/.pgpass or\n"
                    "                  $PGPASSWORD\n"
                    "  -h, --help      show this help\n"
                    "  -V, --version   print the version\n");
}

// These five share their wording across both programs; %1 is the option or argument exactly as the
// user typed it, for example "--db".
QString OptionGivenTwiceText(const QString &name) { return Core::tr("option %1 given twice").arg(name); }
QString OptionNeedsValueText(const QString &name) { return Core::tr("option %1 needs a value").arg(name); }
QString OptionTakesNoValueText(const QString &name) { return Core::tr("option %1 takes no value").arg(name); }
QString UnknownOptionText(const QString &name) { return Core::tr("unknown option %1").arg(name); }
QString UnexpectedArgumentText(const QString &argument)
{
    return Core::tr("unexpected argument \"%1\"").arg(argument);
}
// The command is substituted inside the quotes, so the caller passes the program name alone.
QString SeeHelpText(const QString &command) { return Core::tr("see '%1 --help'").arg(command); }
QString UsagePrefix() { return Core::tr("usage: "); }

QString DesktopHelpText()
{
    // The usage lines are not translated, because program names and option spellings are fixed.
    // The description, the option list, the desktop-only options and the --db note are each
    // translated separately. The order is usage, description, options heading, global options,
    // desktop options, and then the note.
    return UsagePrefix()
           + QStringLiteral("ferrowind [--home DIR] [--db CONNECTION] [--screenshot FILE.png] "
                            "[--screenshot-dialogs DIR]\n"
                            "       ferrowind -h | --help | -V | --version\n\n")
           + Core::tr("Opens the desktop program: the category tree, the items of a category, the import\n"
                      "and export dialogs. The command line is ferrowind-cli.")
           + QStringLiteral("\n\n") + Core::tr("options:") + u'\n' + GlobalOptionsHelp()
           + Core::tr("  --screenshot FILE.png\n"
                      "                  save a picture of the main window as it opens, and quit\n"
                      "  --screenshot-dialogs DIR\n"
                      "                  save pictures of the dialogs into DIR, and quit\n")
           + u'\n'
           + Core::tr("--db also takes a data link file, \"FILE NAME=PATH.udl\"; without --db the database is\n"
                      "the one $FERROWIND_DB names, else Data2.db in the application folder.\n");
}

QString CommandLinePasswordWarningText()
{
    // Shown when a password appears in the --db value. It names the two places from which the
    // connection can take a password instead.
    return Core::tr("warning: the password given with --db can be read by every user of this computer while the "
                    "program runs; put it in ~/.pgpass or in the environment variable PGPASSWORD instead");
}

// --- Files ---------------------------------------------------------------

QString NotRegularFileText() { return Core::tr("不是普通文件"); }
QString WithReasonText(const QString &message, const QString &reason)
{
    // For example, an empty reason returns the message unchanged, while "X" returns the message
    // followed by the translated "原因：" and then "X".
    return reason.isEmpty() ? message : message + Core::tr("原因：") + reason;
}
QString DescriptionNotInStoreText(const QString &path) { return Core::tr("描述文件不在描述目录中或不存在：") + path; }
QString DescriptionUnreadableText(const QString &path) { return Core::tr("无法读取描述文件：") + path; }
// The size is printed as a plain byte count, and the 16 MB limit is written into the sentence
// itself.
QString DescriptionTooLargeToSaveText(qint64 bytes) { return Core::tr("描述超过16MB（%1字节），不能保存").arg(bytes); }
QString DescriptionFileTooLargeText(const QString &path, qint64 bytes)
{
    // %1 is the path and %2 the size in bytes.
    return Core::tr("描述文件【%1】超过16MB（%2字节），不能读取").arg(path).arg(bytes);
}
QString DescriptionFileGrewTooLargeText(const QString &path)
{
    return Core::tr("描述文件【%1】超过16MB，不能读取").arg(path);
}
QString CreateFolderFailedText(const QString &folder, const QString &reason)
{
    // The folder goes through arg, while the system's reason is appended after the translated
    // text.
    return Core::tr("创建目录失败【%1】，原因：").arg(folder) + reason;
}

// --- The application folder and the database ---------------------------------

QString HomeFromOptionText() { return Core::tr("given with --home"); }
QString HomeFromEnvironmentText() { return Core::tr("named by FERROWIND_HOME"); }
QString HomeBesideProgramText()
{
    return Core::tr("the program's own folder, which holds Data2.db (a portable installation)");
}
QString HomeUserDataText()
{
    return Core::tr("the user's data folder (no --home, no FERROWIND_HOME, no Data2.db beside the program)");
}
QString DbFromOptionText() { return Core::tr("given with --db"); }
QString DbFromEnvironmentText() { return Core::tr("named by FERROWIND_DB"); }
QString DbDefaultFileText() { return Core::tr("the file Data2.db in the application folder"); }

// --- The database ----------------------------------------------------------

QString ConnectionPortInvalidText(const QString &port) { return Core::tr("连接字符串中的端口号不正确：%1").arg(port); }
QString UnsupportedProviderText(const QString &provider)
{
    return Core::tr("不支持的数据库类型：%1（可用的是 SQLite 和 PostgreSQL）").arg(provider);
}
QString ConnectionNoDataSourceText() { return Core::tr("连接字符串没有指定数据库文件（Data Source=文件路径）"); }
QString ConnectionEmptyText() { return Core::tr("连接字符串为空"); }
QString DataLinkChainText(const QString &path) { return Core::tr("数据链接文件【%1】又指向另一个数据链接文件").arg(path); }
QString DataLinkMissingText(const QString &path) { return Core::tr("数据链接文件【%1】不存在或不是普通文件").arg(path); }
QString DataLinkUnreadableText(const QString &path) { return Core::tr("无法读取数据链接文件【%1】").arg(path); }
QString DataLinkEmptyText(const QString &path) { return Core::tr("数据链接文件【%1】中没有连接字符串").arg(path); }
QString DbFailedWithoutReasonText() { return Core::tr("数据库操作失败（没有错误信息）"); }
QString DbNotOpenText() { return Core::tr("database is not open"); }
QString DbFileNotNamedText() { return Core::tr("connection string names no database file"); }
QString DbFileMissingText(const QString &path)
{
    // On Windows, QDir::toNativeSeparators turns "/" into "\", so the path reads as the system
    // shows it.
    return Core::tr("数据库文件不存在：%1").arg(QDir::toNativeSeparators(path));
}
QString DbFileUncreatableText() { return Core::tr("unable to create database file"); }
QString DriverNotLoadedText(const QString &driver)
{
    //: Qt's own words for a missing database driver; the start-up looks for
    //: them in the message, so they stay as they are in every language.
    return Core::tr("Driver not loaded: %1").arg(driver);
}
QString UnknownTableText(const QString &table) { return Core::tr("unknown table %1").arg(table); }
QString UnsupportedTableKindText(int kind) { return Core::tr("unsupported table kind %1").arg(kind); }
QString CreateDatabaseFailedPrefix() { return Core::tr("创建数据库失败，错误信息："); }
QString OpenDatabaseFailedPrefix() { return Core::tr("打开数据库失败，错误信息："); }
QString CreateTablesFailedPrefix() { return Core::tr("创建数据表格失败，错误信息："); }
QString TableCountMismatchText() { return Core::tr("获取表格的数量跟实际的数量不一致"); }
QString PlanRowGoneText(int id) { return Core::tr("该记录已经不存在（ID %1）").arg(id); }
QString InvalidRegexText(const QString &pattern, const QString &reason)
{
    // The two-argument arg form fills %1 and %2 in one pass, so a "%2" inside the pattern is not
    // substituted a second time.
    return Core::tr("invalid regular expression %1: %2").arg(pattern, reason);
}
QString NulCharacterNotStorableText() { return Core::tr("文本中含有空字符（U+0000），数据库无法保存"); }

// --- Categories --------------------------------------------------------------

QString EmptyCategoryNameText() { return Core::tr("分类名称不能为空..."); }
QString ChildDepthText() { return Core::tr("很抱歉，只能添加两层子分类！"); }
QString AllCategoriesText() { return Core::tr("全部分类"); }

// --- Import ----------------------------------------------------------------

QString CsvFileHeadText(const QString &path) { return Core::tr("当前CSV文件【%1】").arg(path) + kCrLf; }

QString CsvOpenFailedText(const QString &path, const QString &reason)
{
    return CsvFileHeadText(path) + Core::tr("错误信息：") + reason;
}

QString NotStandardPackageText(const QString &path, int kind)
{
    QString assistant;
    // Only kinds 1, 2 and 3 name an assistant; any other kind inserts an empty name into the last
    // sentence.
    switch (kind) {
    case 1: assistant = Core::tr("“4.X系列的淘宝助理”"); break;
    case 2: assistant = Core::tr("“5.X系列的淘宝助理”"); break;
    case 3: assistant = Core::tr("“最新版本的拍拍助理”"); break;
    default: break;
    }
    return Core::tr("当前CSV文件：") + path + kCrLf + Core::tr("软件无法识别，可能不是标准格式。") + kCrLf + kCrLf
           + Core::tr("请先导入%1转换为标准格式再使用本软件进行转换！").arg(assistant);
}

QString NotTaobaoPackageText(const QString &path)
{
    // Suggests importing the file with the other format, and NotPaipaiPackageText suggests the
    // reverse.
    return CsvFileHeadText(path) + Core::tr("不是淘宝助理格式，无法导入。") + kCrLf + kCrLf
           + Core::tr("请偿试使用拍拍助理格式导入！");
}

QString NotPaipaiPackageText(const QString &path)
{
    return CsvFileHeadText(path) + Core::tr("不是拍拍助理格式，无法导入。") + kCrLf + kCrLf
           + Core::tr("请偿试使用淘宝助理格式导入！");
}

QString UnknownHeaderColumnsText(const QString &path, const QStringList &names)
{
    // The names are joined with the translated enumeration comma, so a language can use its own
    // list separator. For example, "A" and "B" become "A、B".
    return CsvFileHeadText(path) + Core::tr("表头中下列列名无法识别，无法导入：") + names.join(Core::tr("、"));
}

QString NotAnyPackageText(const QString &path)
{
    return CsvFileHeadText(path) + Core::tr("不是淘宝助理或拍拍助理格式，无法导入。");
}

QString EmptyPackageText(const QString &path)
{
    return CsvFileHeadText(path) + Core::tr("是空文件，没有可以导入的数据。");
}

QString RowErrorText(const QString &path, int row, const QString &error)
{
    // Three lines: the CSV head, the row number, and the error text.
    return CsvFileHeadText(path) + Core::tr("出错行号：") + QString::number(row) + kCrLf + Core::tr("错误信息：") + error;
}

QString TooManyFieldsText(int field) { return Core::tr("字段数超过数据表的列数（第%1个字段）").arg(field); }

QString ImportReadingProgressText(qint64 records, int percent)
{
    // For example, (6751, 11) gives the form shown in the header comment; the "%" after %2 stays a
    // literal percent sign.
    return Core::tr("当前：%1（已读取文件的 %2%）").arg(records).arg(percent);
}

QString CellTooLargeText(const QString &column, qint64 chars)
{
    return Core::tr("【%1】一栏超过16MB（%2个字符），不能导入").arg(column).arg(chars);
}
QString CellHasNulText(const QString &column) { return Core::tr("【%1】一栏含有空字符（U+0000），不能导入").arg(column); }
QString RecordUnfinishedTooLongText(qint64 megabytes)
{
    // Takes the record limit in megabytes from the caller, while the per-cell limit of 16 MB is
    // fixed in the sentence.
    return Core::tr("一条记录超过%1MB仍未结束（一栏最多16MB），不能导入").arg(megabytes);
}
QString DescriptionWouldBeTooLargeText(const QString &column, qint64 bytes)
{
    return Core::tr("【%1】的描述文件将超过16MB（%2字节），不能导入").arg(column).arg(bytes);
}
QString DescriptionFileTooLargeToImportText(const QString &path, qint64 bytes)
{
    return Core::tr("描述文件【%1】超过16MB（%2字节），不能导入").arg(path).arg(bytes);
}

QString ImportFailureText(const QString &reason)
{
    // Three breaks after the reason leave two empty lines before the retry advice, and the support
    // block then adds its own empty line.
    return Core::tr("导入失败，原因：") + reason + kCrLf + kCrLf + kCrLf + RetryContactSentence()
           + SupportContactBlock();
}

QString ImportSucceededText() { return Core::tr("导入成功！"); }

QString EmptyImportPlanText()
{
    return Core::tr("当前没有CSV文件可导入，请先按上面的步骤操作，点击“查询导入文件”之后，表格里面有记录才可以导入！");
}

QString ChooseExistingCategoryText() { return Core::tr("请先选择已有的分类..."); }
// The argument-free forms are dialog instructions that tell the user what to choose. The overloads
// below state only the fact and name the path, for the command line.
QString ImportFileMissingText() { return Core::tr("当前导入文件不存在，无法导入，请选择CSV数据文件再导入！"); }
QString ImportNotCsvText() { return Core::tr("当前导入不是CSV文件，无法导入，请选择CSV数据文件再导入！"); }
QString ImportPictureFolderMissingText()
{
    return Core::tr("当前导入图片目录不存在，请先选择正确的图片目录再导入数据！");
}
QString ImportFileMissingText(const QString &path) { return Core::tr("当前导入文件不存在：") + path; }
QString ImportNotCsvText(const QString &path) { return Core::tr("当前导入不是CSV文件：") + path; }
QString ImportPictureFolderMissingText(const QStringList &folders)
{
    // Several missing folders are listed after one label, separated by the translated enumeration
    // comma.
    return Core::tr("当前导入图片目录不存在：") + folders.join(Core::tr("、"));
}
QString CategoryKeptText(const QString &name) { return Core::tr("分类【%1】保持原样，没有导入任何数据。").arg(name); }
QString PartialRowsNotDeletedText(const QString &reason) { return Core::tr("已导入的部分数据无法删除：") + reason; }

QString ImportingFileProgressText(int number, int count, const QString &path)
{
    // For example, (2, 5, path) gives the label with "2/5" followed by the path, with no space
    // before it.
    return Core::tr("正在导入文件(当前/总数：%1/%2):").arg(number).arg(count) + path;
}

QString ScanFailedText(const QString &error) { return Core::tr("查询导入文件失败，原因：") + error; }
QString ChooseImportFolderText() { return Core::tr("请先选择导入目录！"); }
QString ImportFolderMissingText(const QString &folder) { return Core::tr("导入目录不存在：") + folder; }
QString FolderMissingText(const QString &folder) { return Core::tr("目录不存在：%1").arg(folder); }

QString LayoutNameText(int kind)
{
    // Kind 0 and any value other than 1 to 3 give the generic format's name.
    switch (kind) {
    case 1: return Core::tr("淘宝助理4.X格式");
    case 2: return Core::tr("淘宝助理5.X格式");
    case 3: return Core::tr("拍拍助理格式");
    default: return Core::tr("通用格式");
    }
}

QString PackageMissingShortText() { return Core::tr("文件不存在"); }
QString PackageUnreadableShortText() { return Core::tr("无法读取"); }
QString PackageEmptyShortText() { return Core::tr("空文件"); }
QString PackageUtf8ShortText() { return Core::tr("UTF-8 文本，不是数据包"); }
QString PackageNotStandardShortText() { return Core::tr("不是标准格式"); }
QString PackageWrongKindShortText(bool paipaiAsked)
{
    // Names the format that was asked for and not found.
    return paipaiAsked ? Core::tr("不是拍拍助理格式") : Core::tr("不是淘宝助理格式");
}
QString PictureFolderMissingShortText() { return Core::tr("图片目录不存在"); }

// --- Clean-up ----------------------------------------------------------------

QString ImportRunningText(const QStringList &processes)
{
    // The process ids are joined with ", " inside one placeholder.
    return Core::tr("an import is running (process %1); nothing was removed").arg(processes.join(QStringLiteral(", ")));
}

QString WaitingForRunText(const QString &run) { return Core::tr("正在等待%1结束……").arg(run); }

QString WaitingForRunTimedOutText(const QString &run)
{
    // %1 is the name of the run being waited for, as the caller words it.
    return Core::tr("等待%1结束超时，请稍后再试！").arg(run);
}

QString ImportStartedMeanwhileText(qint64 process)
{
    return Core::tr("an import started meanwhile (process %1); the store files were left").arg(process);
}

QString FilesNotRemovedText(const QStringList &files)
{
    // One heading line, then each file on its own line, joined with LF rather than CR LF.
    return Core::tr("files that could not be removed:") + u'\n' + files.join(u'\n');
}

QString BatchEditActionText() { return Core::tr("批量修改"); }

QString EditTitleTooLongLine(int bID, const QString &title, int length)
{
    // All four values are strings, so the single-pass arg form applies, and a title containing
    // "%3" stays as it is. The limit of 60 is passed as %4, so no translation can change the
    // number.
    return Core::tr("商品 %1【%2】：标题长 %3 个字符，超过淘宝助理的 %4 个字符（一个汉字算两个字符）")
        .arg(QString::number(bID), title, QString::number(length), QString::number(60));
}

QString EditPriceOutOfRangeLine(int bID, const QString &title)
{
    // The price and quantity lines share the form "item ID【title】:" followed by the reason.
    return Core::tr("商品 %1【%2】：新价格小于 0 或超出范围").arg(QString::number(bID), title);
}

QString EditQuantityOutOfRangeLine(int bID, const QString &title)
{
    return Core::tr("商品 %1【%2】：新数量小于 0 或超出范围").arg(QString::number(bID), title);
}

QString BatchEditRefusedText(const QStringList &lines, qsizetype total)
{
    // The item lines follow the heading one per line.
    QString text = Core::tr("批量修改没有进行，没有修改任何商品：") + u'\n' + lines.join(u'\n');
    // For example, 20 lines with a total of 25 add a last line naming the other 5 items.
    if (total > lines.size())
        text += u'\n' + Core::tr("……另有 %1 件商品").arg(total - lines.size());
    return text;
}
