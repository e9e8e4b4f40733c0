/*
 * Checks LoadSettings and SaveSettings, which move the one global SettingsRecord from Settings()
 * and the shared lists between memory and the settings folder under the test home. A number
 * selects a group of sections or list files: the rows use single groups such as 17 and 23, and 3,
 * -1 and 25 act as combined groups. Loading reads settings.ini and a group's list files, keeps
 * defaults for keys that are missing or unreadable, and stops at the first failure. Saving edits
 * the file in place, so other lines survive. init resets the record and every list before each
 * test, because both outlive a test function.
 */
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

#include "common/codec.h"
#include "common/listfiles.h"
#include "common/paths.h"
#include "common/settings.h"
#include "testhome.h"

using namespace Qt::StringLiterals;

class TstSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void defaultsWithoutFile();
    void singleGroupsAndCombined_data();
    void singleGroupsAndCombined();
    void exportSectionCreatedAsExPORT();
    void importReadAsImPORTWrittenAsIMPORT();
    void unreadableValuesTakeDefaults();
    void roundTrip();
    void saveKeepsTheRestOfTheFile();
    void mappedValues_data();
    void mappedValues();
    void keysWithTrailingBlank();
    void combinedLoadStopsAtFirstFailure();
    void combinedSaveLeavesTwoKeysOut();
    void passwordOnlyInItsGroup();
    void listFilesLoad();
    void listFilesSave();
    void groupListFiles_data();
    void groupListFiles();
    void failures();

private:
    // The settings file always sits in a "settings" folder under the test home.
    static QString settingsFile(const TestHome &h) { return h.Path(u"settings/settings.ini"_s); }
    static void writeSettings(const TestHome &h, const QString &text)
    {
        // The file is written in GBK, the encoding the reader decodes.
        QVERIFY(WriteAll(settingsFile(h), Codec::ToGb(text)));
    }
};

void TstSettings::init()
{
    // Settings() returns a reference to one record shared by all tests, so each test starts from
    // default-constructed values.
    Settings() = SettingsRecord{};
    // The lists are cleared as well, because loads and saves in earlier tests fill them.
    for (int i = 0; i < kListFileCount; ++i)
        SharedList(static_cast<ListFile>(i)).clear();
}

void TstSettings::defaultsWithoutFile()
{
    TestHome home;
    SettingsRecord &s = Settings();
    // Non-default values are set first, so the checks prove that loading puts the defaults back
    // and does not just leave the values alone.
    s.EXPORT.ExFormat = 5;
    s.EXPORT.ExDir_SubSufDef = u"x"_s;
    s.ConnSet.ConnSelect = 0;
    s.UPDATEINFO.PageTimeout = 1;
    SharedList(ListFile::Address) << u"stale"_s;

    // Without a file, loading still succeeds and assigns every default, as group 3 does.
    QVERIFY(LoadSettings(3));
    QCOMPARE(s.EXPORT.ExFormat, 0);                // "淘宝助理4.X格式"
    QCOMPARE(s.EXPORT.ExDir_Type, 0);              // "淘宝助理4.X格式", as ExFormat
    QCOMPARE(s.EXPORT.ExImageDir, 1);              // "images"
    QCOMPARE(s.EXPORT.ExDir_SubSufDef, QString());
    QCOMPARE(s.EXPORT.ExDir_ImageDirSame, true);
    QCOMPARE(s.IMPORT.ImImageCheck, true);
    QCOMPARE(s.ConnSet.ConnSelect, 1);
    QCOMPARE(s.ConnSet.ConnString,
             u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Data.mdb;Persist Security Info=False"_s);
    QCOMPARE(s.UPDATEINFO.PageTimeout, 10);
    QCOMPARE(s.UPDATEINFO.ImageTimeout, 30);
    QCOMPARE(s.UPDATEINFO.EndPage, 100000);
    QCOMPARE(s.USERDEFINE.EMSCost, 20.0);
    QCOMPARE(s.DownLoadImage.DownLoadImageRange, 2);
    QCOMPARE(s.DESCEDIT.DelStart, true);
    QCOMPARE(s.DESCEDIT.DelEnd, false);
    // The default image folder is the home folder itself.
    QCOMPARE(s.SAVEIMAGE.DescImagePath, home.Dir());
    QCOMPARE(s.ReplaceOption.ReplaceAddr, u"http://localhost/"_s);
    // A missing list file empties its list and drops the stale entry.
    QVERIFY(SharedList(ListFile::Address).isEmpty());
    // Reading never creates the file or its folder.
    QVERIFY(!QFileInfo::exists(home.Path(u"settings"_s)));
}

void TstSettings::singleGroupsAndCombined_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("readsUpdateInfo");
    QTest::addColumn<bool>("readsExport");
    QTest::addColumn<bool>("readsProxy");
    // Each row says which of three sections a group reads. A value that is not read keeps the
    // default set in init.
    QTest::newRow("17 proxy") << 17 << false << false << true;
    QTest::newRow("23 export") << 23 << false << true << false;
    QTest::newRow("3 all") << 3 << true << true << true;
    QTest::newRow("-1 all") << -1 << true << true << true;
    QTest::newRow("25 all") << 25 << true << true << true;
}

void TstSettings::singleGroupsAndCombined()
{
    QFETCH(int, group);
    QFETCH(bool, readsUpdateInfo);
    QFETCH(bool, readsExport);
    QFETCH(bool, readsProxy);
    TestHome home;
    writeSettings(home, u"[UPDATEINFO]\r\nPageTimeout=99\r\n[EXPORT]\r\nExFormat=2\r\n"
                        "[ProxyOption]\r\nUseProxy=1\r\n"_s);
    QVERIFY(LoadSettings(group));
    // 99 against 10 tells a value read from the file apart from the default.
    QCOMPARE(Settings().UPDATEINFO.PageTimeout, readsUpdateInfo ? 99 : 10);
    QCOMPARE(Settings().EXPORT.ExFormat, readsExport ? 2 : 0);
    QCOMPARE(Settings().ProxyOption.UseProxy, readsProxy ? 1 : 0);
}

void TstSettings::exportSectionCreatedAsExPORT()
{
    TestHome home;
    Settings().EXPORT.ExFormat = 2;
    Settings().EXPORT.ExDir_SubPreDef = u"前"_s;
    // With no file, group 23 creates the section spelled "ExPORT" and writes its keys in a fixed
    // order.
    QVERIFY(SaveSettings(23));
    const QString text = Codec::FromGb(ReadAll(settingsFile(home)));
    QVERIFY(text.startsWith(u"[ExPORT]\r\nExportPageIndex=0\r\nExportDirPageIndex=0\r\n"
                            "ExFilePath=\r\nExFileName=\r\nExFormat=2\r\n"_s));
    // Only one header is written, and 21 line breaks mean the header plus 20 keys.
    QCOMPARE(text.count(u'['), 1);
    QVERIFY(text.contains(u"\r\nExDir_SubPreDef=前\r\n"_s));
    // ExDir_ImageCheck is the last key of the section.
    QVERIFY(text.endsWith(u"\r\nExDir_ImageCheck=1\r\n"_s));
    QCOMPARE(text.count(u"\r\n"_s), 21);

    // An existing section of any spelling is used as it is.
    TestHome other;
    writeSettings(other, u"[export]\r\nExFormat=1\r\n"_s);
    QVERIFY(SaveSettings(23));
    const QString t2 = Codec::FromGb(ReadAll(settingsFile(other)));
    // The existing key is rewritten in place first, and the missing keys follow it inside that
    // same section.
    QVERIFY(t2.startsWith(u"[export]\r\nExFormat=2\r\nExportPageIndex=0\r\n"_s));
    QCOMPARE(t2.count(u'['), 1);
}

void TstSettings::importReadAsImPORTWrittenAsIMPORT()
{
    TestHome home;
    writeSettings(home, u"[import]\r\nImCatSel=1\r\nImDir_Range=2\r\n"_s);
    // The section is found whatever its case.
    QVERIFY(LoadSettings(24));
    QCOMPARE(Settings().IMPORT.ImCatSel, 1);
    QCOMPARE(Settings().IMPORT.ImDir_Range, 2);

    TestHome fresh;
    QVERIFY(SaveSettings(24));
    const QString text = Codec::FromGb(ReadAll(settingsFile(fresh)));
    // A new import section is spelled in upper case, unlike the export one.
    QVERIFY(text.startsWith(u"[IMPORT]\r\nImportPageIndex=0\r\n"_s));
    QCOMPARE(text.count(u'['), 1);
    QVERIFY(text.contains(u"\r\nImDir_ImageCheck=1\r\n"_s));
}

void TstSettings::unreadableValuesTakeDefaults()
{
    TestHome home;
    // Each value here is text that the typed reads reject, or a number the field does not accept
    // as written.
    writeSettings(home, u"[EXPORT]\r\nExFormat=abc\r\nExImageCheck=2\r\nExDescDefine=0\r\n"
                        "ExDir_Type=\r\nExImageDir=1.5\r\n[USERDEFINE]\r\nPostalCost=x\r\n"
                        "EMSCost=7.25\r\n"_s);
    // Set to 3 so the check proves that the unreadable "abc" resets it to the default 0.
    Settings().EXPORT.ExFormat = 3;
    QVERIFY(LoadSettings(23));
    QVERIFY(LoadSettings(5));
    const SettingsRecord &s = Settings();
    QCOMPARE(s.EXPORT.ExFormat, 0);
    // ExImageCheck=2 reads as true, because any nonzero integer counts as true.
    QCOMPARE(s.EXPORT.ExImageCheck, true);
    QCOMPARE(s.EXPORT.ExDescDefine, false);
    QCOMPARE(s.EXPORT.ExDir_Type, 0);
    // "1.5" is not an integer, so the default 1 is kept; the empty ExDir_Type also keeps its
    // default 0.
    QCOMPARE(s.EXPORT.ExImageDir, 1);
    // The unreadable PostalCost falls back to 10, while the valid EMSCost beside it is read.
    QCOMPARE(s.USERDEFINE.PostalCost, 10.0);
    QCOMPARE(s.USERDEFINE.EMSCost, 7.25);
}

void TstSettings::roundTrip()
{
    TestHome home;
    SettingsRecord &s = Settings();
    s.EXPORT.ExFilePath = u"/数据/导出/"_s;
    s.EXPORT.ExDir_Range = 2;
    s.EXPORT.ExDir_ImageDirSame = false;
    s.EXPORT.ExDir_ImageDirGiven = true;
    s.IMPORT.ImFileName = QString::fromUcs4(U"/d/\U00020000.csv");
    s.IMPORT.ImDir_SubPreDef = u" - "_s;
    s.ConnSet.ConnSelect = 0;
    s.ConnSet.ConnFile = u"/x/a.udl"_s;
    s.USERDEFINE.PostalCost = 12.5;
    // A copy of the record before saving, to compare with after the record is reset.
    const SettingsRecord saved = s;
    // Groups 23, 24, 0 and 5 together cover every field changed above.
    QVERIFY(SaveSettings(23));
    QVERIFY(SaveSettings(24));
    QVERIFY(SaveSettings(0));
    QVERIFY(SaveSettings(5));

    Settings() = SettingsRecord{};
    // Group 3 reads all of them back in one load.
    QVERIFY(LoadSettings(3));
    QCOMPARE(s.EXPORT.ExFilePath, saved.EXPORT.ExFilePath);
    QCOMPARE(s.EXPORT.ExDir_Range, 2);
    QCOMPARE(s.EXPORT.ExDir_ImageDirSame, false);
    QCOMPARE(s.EXPORT.ExDir_ImageDirGiven, true);
    QCOMPARE(s.IMPORT.ImFileName, saved.IMPORT.ImFileName);
    QCOMPARE(s.IMPORT.ImDir_SubPreDef, u" - "_s);
    QCOMPARE(s.ConnSet.ConnSelect, 0);
    QCOMPARE(s.ConnSet.ConnFile, u"/x/a.udl"_s);
    QCOMPARE(s.USERDEFINE.PostalCost, 12.5);
    // 12.5 is written in its short form.
    QVERIFY(ReadAll(settingsFile(home)).contains("PostalCost=12.5\r\n"));
}

void TstSettings::saveKeepsTheRestOfTheFile()
{
    TestHome home;
    const QByteArray before = Codec::ToGb(u"; 用户的说明\r\n[Mine]\r\nkeep=这个\r\n\r\n"
                                          "[connset]\r\nConnSelect=1\r\nextra=1\r\n\r\n"
                                          "[EXPORT]\r\nExFormat=3\r\n"_s);
    QVERIFY(WriteAll(settingsFile(home), before));
    Settings().ConnSet.ConnSelect = 0;
    // ConnSelect changes in its own line, the missing keys are added after the last nonblank line
    // of "[connset]", and the comment, the other sections and the blank lines stay byte for byte.
    QVERIFY(SaveSettings(0));
    const QByteArray after = ReadAll(settingsFile(home));
    const QByteArray expected = Codec::ToGb(
        u"; 用户的说明\r\n[Mine]\r\nkeep=这个\r\n\r\n"
        "[connset]\r\nConnSelect=0\r\nextra=1\r\n"
        "ConnString=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Data.mdb;Persist Security Info=False\r\n"
        "ConnFile=\r\n\r\n"
        "[EXPORT]\r\nExFormat=3\r\n"_s);
    QCOMPARE(after, expected);
}

// Which value a row of mappedValues checks.
enum MappedField { mfDownRange, mfDeleteRange, mfPrice, mfSalePrice, mfNumber, mfSaleNumber,
                   mfImageMode };

void TstSettings::mappedValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("expected");
    const auto add = [](const char *name, const QString &section, const QString &key, int group,
                        MappedField field, int value, int expected) {
        // Each row makes a one-key file for its section, with the value written as a number.
        QTest::newRow(name) << (u'[' + section + u"]\r\n"_s + key + u'=' + QString::number(value))
                            << group << int(field) << expected;
    };
    add("download range 4", u"DownLoadImageType"_s, u"DownLoadImageRange"_s, 7, mfDownRange, 4, 4);
    // A value the field does not accept is read as 0, while an accepted one such as 4 is kept.
    add("download range 5", u"DownLoadImageType"_s, u"DownLoadImageRange"_s, 7, mfDownRange, 5, 0);
    add("delete range 1", u"DeleteImageType"_s, u"DeleteImageRange"_s, 8, mfDeleteRange, 1, 1);
    add("delete range -1", u"DeleteImageType"_s, u"DeleteImageRange"_s, 8, mfDeleteRange, -1, 0);
    add("price 8", u"PRICE"_s, u"PriceOperate"_s, 9, mfPrice, 8, 8);
    add("price 9", u"PRICE"_s, u"PriceOperate"_s, 9, mfPrice, 9, 0);
    add("sale price 1", u"SALEPRICE"_s, u"SalePriceOperate"_s, 10, mfSalePrice, 1, 1);
    add("sale price 0", u"SALEPRICE"_s, u"SalePriceOperate"_s, 10, mfSalePrice, 0, 0);
    add("number 5", u"NUMBER"_s, u"NumberOperate"_s, 11, mfNumber, 5, 5);
    add("number 6", u"NUMBER"_s, u"NumberOperate"_s, 11, mfNumber, 6, 0);
    add("sale number 6", u"SALENUMBER"_s, u"SaleNumberOperate"_s, 12, mfSaleNumber, 6, 0);
    add("image mode 0", u"UPDATEINFO"_s, u"DownLoadImageMode"_s, 3, mfImageMode, 0, 0);
    add("image mode 1", u"UPDATEINFO"_s, u"DownLoadImageMode"_s, 3, mfImageMode, 1, 1);
    // Values other than 0 and 1, here 7 and -3, give 2 instead of 0.
    add("image mode 7", u"UPDATEINFO"_s, u"DownLoadImageMode"_s, 3, mfImageMode, 7, 2);
    add("image mode -3", u"UPDATEINFO"_s, u"DownLoadImageMode"_s, 3, mfImageMode, -3, 2);
}

void TstSettings::mappedValues()
{
    QFETCH(QString, file);
    QFETCH(int, group);
    QFETCH(int, field);
    QFETCH(int, expected);
    TestHome home;
    writeSettings(home, file);
    QVERIFY(LoadSettings(group));
    const SettingsRecord &s = Settings();
    // Indexed by MappedField, so this order must match the enumeration.
    const int got[] = {s.DownLoadImage.DownLoadImageRange, s.DeleteImage.DeleteImageRange,
                       s.PRICE.PriceOperate,              s.SALEPRICE.SalePriceOperate,
                       s.NUMBER.NumberOperate,            s.SALENUMBER.SaleNumberOperate,
                       s.UPDATEINFO.DownLoadImageMode};
    QCOMPARE(got[field], expected);
}

void TstSettings::keysWithTrailingBlank()
{
    TestHome home;
    // The lines are written without a blank before '='.
    writeSettings(home, u"[SALENUMBER]\r\nSaleNumber=7\r\n[WELCOME]\r\nWelcomeNotice=0\r\n"
                        "[NUMBER]\r\nNormalNumber=12\r\n"_s);
    // Each group is loaded on its own, and the values read by the others survive.
    QVERIFY(LoadSettings(12));
    QVERIFY(LoadSettings(14));
    QVERIFY(LoadSettings(11));
    QCOMPARE(Settings().SALENUMBER.SaleNumber, 7);
    QCOMPARE(Settings().WELCOME.WelcomeNotice, false);
    QCOMPARE(Settings().NUMBER.NormalNumber, 12);

    Settings().SALENUMBER.SaleNumber = 8;
    QVERIFY(SaveSettings(12));
    const QByteArray text = ReadAll(settingsFile(home));
    QVERIFY(text.contains("\r\nSaleNumber=8\r\n"));
    // No second spelling of the key with a blank before '=' is added beside the rewritten line.
    QVERIFY(!text.contains("SaleNumber ="));
    QVERIFY(!text.contains("SaleNumber =8"));
}

void TstSettings::combinedLoadStopsAtFirstFailure()
{
    TestHome home;
    writeSettings(home, u"[ConnSet]\r\nConnSelect=0\r\n[EXPORT]\r\nExFormat=2\r\n"_s);
    // A folder in place of the list file of group 7 cannot be read.
    QVERIFY(QDir().mkpath(ListFilePath(ListFile::ImageFilter, false)));
    Settings().EXPORT.ExFormat = 9;
    // Group 3 fails when it reaches the list file of group 7.
    QVERIFY(!LoadSettings(3));
    QCOMPARE(Settings().ConnSet.ConnSelect, 0); // group 0 came before
    QCOMPARE(Settings().EXPORT.ExFormat, 9);    // group 23 was never reached
    QVERIFY(!LoadSettings(7));
    // Group 23 alone does not touch that list file, so it still loads.
    QVERIFY(LoadSettings(23));
    QCOMPARE(Settings().EXPORT.ExFormat, 2);
}

void TstSettings::combinedSaveLeavesTwoKeysOut()
{
    TestHome home;
    // With no file and default values, group 3 writes every section but leaves two UPDATEINFO keys
    // out.
    QVERIFY(SaveSettings(3));
    const QByteArray text = ReadAll(settingsFile(home));
    // FinishTask is the first key written under UPDATEINFO.
    QVERIFY(text.contains("[UPDATEINFO]\r\nFinishTask=0\r\n"));
    QVERIFY(text.contains("\r\nImageTimeout=30\r\n"));
    QVERIFY(!text.contains("DownMessage"));
    QVERIFY(!text.contains("MessAll"));
    QVERIFY(text.contains("[ProxyOption]\r\n"));
    QVERIFY(text.contains("[OtherINFO]\r\nTBVersion=0\r\nSoftUpdate=0\r\n"));
    QCOMPARE(text.count("MinWhenClose="), 1);
    // Group 13 and the empty lists write no list file.
    QCOMPARE(QDir(GetSettingsDir(false)).entryList(QDir::Files), QStringList{u"settings.ini"_s});
}

void TstSettings::passwordOnlyInItsGroup()
{
    TestHome home;
    Settings().ProxyOption.PPassW = u"pw-4711"_s;
    // Saves every single group except 3 and 17, which are handled below.
    for (int g = 0; g <= 24; ++g) {
        if (g == 3 || g == 17)
            continue;
        QVERIFY(SaveSettings(g));
    }
    QVERIFY(!ReadAll(settingsFile(home)).contains("PPassW"));
    QVERIFY(!ReadAll(settingsFile(home)).contains("pw-4711"));
    // Not even its own group writes it: the password stays in memory only.
    QVERIFY(SaveSettings(17));
    QVERIFY(SaveSettings(3));
    QVERIFY(!ReadAll(settingsFile(home)).contains("pw-4711"));
    QVERIFY(!ReadAll(settingsFile(home)).contains("PPassW"));
    QCOMPARE(Settings().ProxyOption.PPassW, u"pw-4711"_s);
    // A file that still holds one is read, and saving leaves its line alone.
    QVERIFY(WriteAll(settingsFile(home), "[ProxyOption]\r\nPPassW=old-secret\r\n"));
    Settings().ProxyOption.PPassW.clear();
    // Loading still reads a value that is kept in the file.
    QVERIFY(LoadSettings(17));
    QCOMPARE(Settings().ProxyOption.PPassW, u"old-secret"_s);
    Settings().ProxyOption.PPassW = u"pw-4711"_s;
    QVERIFY(SaveSettings(17));
    QVERIFY(!ReadAll(settingsFile(home)).contains("pw-4711"));
}

void TstSettings::listFilesLoad()
{
    TestHome home;
    // The list holds an empty line and CRLF, LF and lone CR breaks.
    QVERIFY(WriteAll(ListFilePath(ListFile::Address, true),
                     Codec::ToGb(u"北京\r\n\r\n上海\n广州\r深圳"_s)));
    SharedList(ListFile::Address) << u"old"_s;
    QVERIFY(LoadSettings(13));
    // Every kind of break splits a line, the empty line stays as an empty entry, and the old entry
    // is replaced.
    QCOMPARE(SharedList(ListFile::Address),
             (QStringList{u"北京"_s, QString(), u"上海"_s, u"广州"_s, u"深圳"_s}));

    QVERIFY(WriteAll(ListFilePath(ListFile::Address, true), "a\r\nb\r\n"));
    QVERIFY(LoadSettings(13));
    // A final break adds no empty last entry.
    QCOMPARE(SharedList(ListFile::Address), (QStringList{u"a"_s, u"b"_s}));

    QVERIFY(QFile::remove(ListFilePath(ListFile::Address, false)));
    // After the file is removed, loading empties the list.
    QVERIFY(LoadSettings(13));
    QVERIFY(SharedList(ListFile::Address).isEmpty());
}

void TstSettings::listFilesSave()
{
    TestHome home;
    const QString path = ListFilePath(ListFile::Address, false);
    QVERIFY(SaveSettings(13));
    QVERIFY(!QFileInfo::exists(path)); // missing and empty: not written
    // Group 13 writes no keys, so settings.ini is not created either.
    QVERIFY(!QFileInfo::exists(settingsFile(home)));

    SharedList(ListFile::Address) = QStringList{u"北京"_s, QString(), u"x"_s};
    QVERIFY(SaveSettings(13));
    // Entries are written in GBK with CRLF after each one, including the last and the empty entry.
    QCOMPARE(ReadAll(path), Codec::ToGb(u"北京\r\n\r\nx\r\n"_s));

    SharedList(ListFile::Address).clear();
    QVERIFY(SaveSettings(13));
    QVERIFY(QFileInfo::exists(path)); // existing: rewritten empty
    QCOMPARE(ReadAll(path), QByteArray());
}

void TstSettings::groupListFiles_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("lists");
    // Turns ListFile values into ints so they fit in the QList<int> column.
    const auto l = [](std::initializer_list<ListFile> which) {
        QList<int> out;
        for (ListFile w : which)
            out << static_cast<int>(w);
        return out;
    };
    QTest::newRow("7") << 7 << l({ListFile::ImageFilter});
    QTest::newRow("8") << 8 << l({ListFile::ImageDelete});
    QTest::newRow("9") << 9 << l({ListFile::PriceFilter});
    QTest::newRow("10") << 10 << l({ListFile::SalePriceFilter});
    QTest::newRow("11") << 11 << l({ListFile::NumberFilter});
    QTest::newRow("12") << 12 << l({ListFile::SaleNumberFilter});
    QTest::newRow("13") << 13 << l({ListFile::Address});
    QTest::newRow("18") << 18
                        << l({ListFile::PT1Replace, ListFile::PT2Replace, ListFile::TZ1Replace,
                              ListFile::TZ2Replace, ListFile::TZ3Replace, ListFile::DelContent,
                              ListFile::AddContent, ListFile::NewContent, ListFile::ZZ1Replace,
                              ListFile::ZZ2Replace});
    QTest::newRow("22") << 22 << l({ListFile::ImageChar1, ListFile::ImageChar2});
    // Group 0 handles no list files.
    QTest::newRow("0 none") << 0 << QList<int>();
}

void TstSettings::groupListFiles()
{
    QFETCH(int, group);
    QFETCH(QList<int>, lists);
    TestHome home;
    // Each list gets its own index as its content, so a written file can be matched to its list.
    for (int i = 0; i < kListFileCount; ++i)
        SharedList(static_cast<ListFile>(i)) = QStringList{QString::number(i)};
    QVERIFY(SaveSettings(group));
    QStringList expected;
    for (int i : lists)
        expected << ListFileName(static_cast<ListFile>(i));
    QStringList written = QDir(GetSettingsDir(false)).entryList(QDir::Files);
    // settings.ini is taken out of the listing, so only list files remain.
    written.removeAll(u"settings.ini"_s);
    expected.sort();
    written.sort();
    QCOMPARE(written, expected);

    // After every list is overwritten with "stale", loading the group must restore only its own
    // lists from disk and leave the others stale.
    for (int i = 0; i < kListFileCount; ++i)
        SharedList(static_cast<ListFile>(i)) = QStringList{u"stale"_s};
    QVERIFY(LoadSettings(group));
    for (int i = 0; i < kListFileCount; ++i) {
        const QStringList want = lists.contains(i) ? QStringList{QString::number(i)}
                                                   : QStringList{u"stale"_s};
        QCOMPARE(SharedList(static_cast<ListFile>(i)), want);
    }
}

void TstSettings::failures()
{
    {
        // settings.ini cannot be read: loading and saving fail, nothing is
        // overwritten.
        TestHome home;
        QVERIFY(QDir().mkpath(settingsFile(home)));
        QVERIFY(!LoadSettings(17));
        // The reason names the file and what the system said.
        QVERIFY2(SettingsFailureReason().startsWith(settingsFile(home) + u"："_s), qPrintable(SettingsFailureReason()));
        // The reason holds more text than the path and its separator.
        QVERIFY(SettingsFailureReason().size() > settingsFile(home).size() + 1);
        QVERIFY(!SaveSettings(17));
        // The folder is still a folder after the failed save.
        QVERIFY(QFileInfo(settingsFile(home)).isDir());
    }
    {
        // A FIFO in its place is refused at once instead of waiting for a
        // writer that never comes.
        TestHome home;
        QVERIFY(QDir().mkpath(home.Path(u"settings"_s)));
        QCOMPARE(::mkfifo(QFile::encodeName(settingsFile(home)).constData(), 0600), 0);
        QVERIFY(!LoadSettings(17));
        // The reason ends with the loader's message for a path that is not a regular file.
        QVERIFY2(SettingsFailureReason().endsWith(u"不是普通文件"_s), qPrintable(SettingsFailureReason()));
    }
    {
        // The settings folder cannot be made.
        TestHome home;
        // A plain file named "settings" blocks the folder from being made.
        QVERIFY(WriteAll(home.Path(u"settings"_s), "not a folder"));
        QVERIFY(LoadSettings(23)); // reading a missing file is no failure
        QVERIFY(!SaveSettings(23));
        // The failed save leaves the blocking file unchanged.
        QCOMPARE(ReadAll(home.Path(u"settings"_s)), QByteArray("not a folder"));
    }
    {
        // A list file that cannot be written fails the save; the keys of
        // the group are written all the same.
        TestHome home;
        QVERIFY(QDir().mkpath(ListFilePath(ListFile::PriceFilter, false)));
        SharedList(ListFile::PriceFilter) = QStringList{u"1"_s};
        // PriceRange is set so its line can be found after the failed save.
        Settings().PRICE.PriceRange = 4;
        QVERIFY(!SaveSettings(9));
        QVERIFY(ReadAll(settingsFile(home)).contains("\r\nPriceRange=4\r\n"));
    }
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
