/*
 * Checks IniFile, which keeps a settings file as its raw bytes. SetBytes or Load fills it, the
 * Read methods look up values by section and key, the Write methods edit the bytes in place, and
 * Bytes or Save hands the bytes back. Most tests feed byte arrays through the fromBytes helper and
 * never touch disk; gbkAndBeyond and missingAndUnreadableFiles use a TestHome folder for Load and
 * Save. Together the checks fix case-insensitive lookup, first-match rules, trimming and quoting,
 * typed parsing with defaults, byte-exact rewrites, where new keys and sections go, GBK text, and
 * failure when a folder stands where a file should be.
 */
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "common/codec.h"
#include "common/inifile.h"
#include "testhome.h"

using namespace Qt::StringLiterals;

class TstIniFile : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void typedReads_data();
    void typedReads();
    void rewriteKeepsEveryOtherByte();
    void writeInPlaceKeepsLineBreak();
    void newKeyJoinsItsSection();
    void newSectionAtTheEnd_data();
    void newSectionAtTheEnd();
    void textRoundTrip_data();
    void textRoundTrip();
    void numbersWritten();
    void gbkAndBeyond();
    void missingAndUnreadableFiles();
};

namespace {
// Builds an IniFile straight from bytes, with no file, so each check starts from exactly the given
// content.
IniFile fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    ini.SetBytes(bytes);
    return ini;
}
} // namespace

void TstIniFile::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // ReadString gets "<default>" as its default, so a row expecting it proves the key was not
    // found, which is not the same as an empty value.
    QTest::addColumn<QString>("expected"); // "<default>" when missing

    // One file covers a leading comment, a padded key and value, a quoted value, an empty value, a
    // line without '=', a second section, and a later section whose name differs from the first
    // only in case.
    const QByteArray f = "; comment=1\r\n"
                         "[EXPORT]\r\n"
                         "ExFormat=2\r\n"
                         "  ExRange = 3  \r\n"
                         "ExFileName=\"  padded \"\r\n"
                         "Empty=\r\n"
                         "NoValueLine\r\n"
                         "[Other]\r\n"
                         "ExFormat=9\r\n"
                         "[export]\r\n"
                         "Late=1\r\n";
    QTest::newRow("plain") << f << u"EXPORT"_s << u"ExFormat"_s << u"2"_s;
    QTest::newRow("section case") << f << u"ExPORT"_s << u"ExFormat"_s << u"2"_s;
    QTest::newRow("key case") << f << u"EXPORT"_s << u"EXFORMAT"_s << u"2"_s;
    QTest::newRow("blanks trimmed") << f << u"EXPORT"_s << u"ExRange"_s << u"3"_s;
    // The requested key is trimmed too, so "ExRange " finds "ExRange".
    QTest::newRow("key with trailing blank") << f << u"EXPORT"_s << u"ExRange "_s << u"3"_s;
    // Outer double quotes are removed after trimming, and the blanks inside them are kept.
    QTest::newRow("quotes removed") << f << u"EXPORT"_s << u"ExFileName"_s << u"  padded "_s;
    // A key with nothing after '=' is found and gives an empty string, not the default.
    QTest::newRow("empty value") << f << u"EXPORT"_s << u"Empty"_s << QString();
    QTest::newRow("line without =") << f << u"EXPORT"_s << u"NoValueLine"_s << u"<default>"_s;
    QTest::newRow("other section") << f << u"Other"_s << u"ExFormat"_s << u"9"_s;
    QTest::newRow("comment is no key") << f << u"EXPORT"_s << u"; comment"_s << u"<default>"_s;
    // Only the first section named EXPORT, in any case, is searched, so "Late" in the later
    // "[export]" is never seen.
    QTest::newRow("first section of that name") << f << u"EXPORT"_s << u"Late"_s << u"<default>"_s;
    QTest::newRow("missing section") << f << u"IMPORT"_s << u"ExFormat"_s << u"<default>"_s;
    // LF-only breaks and a last line without a break still parse, and section "a" and key "K"
    // match in any case.
    QTest::newRow("no line break at end") << QByteArray("[A]\nk=v") << u"a"_s << u"K"_s << u"v"_s;
    QTest::newRow("empty file") << QByteArray() << u"A"_s << u"k"_s << u"<default>"_s;
}

void TstIniFile::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(fromBytes(file).ReadString(section, key, u"<default>"_s), expected);
}

void TstIniFile::typedReads_data()
{
    QTest::addColumn<QByteArray>("value");
    // Each typed read uses a fixed default, so a row that repeats the default shows the text was
    // rejected.
    QTest::addColumn<int>("asInt");     // default 7
    QTest::addColumn<bool>("asBool");   // default true
    QTest::addColumn<bool>("asBoolF");  // default false
    QTest::addColumn<double>("asFloat"); // default 1.25

    QTest::newRow("abc") << QByteArray("abc") << 7 << true << false << 1.25;
    QTest::newRow("0") << QByteArray("0") << 0 << false << false << 0.0;
    // ReadBool gives true for any nonzero integer and false for 0. Text that is not an integer,
    // such as "true" or "10.5", gives the default.
    QTest::newRow("1") << QByteArray("1") << 1 << true << true << 1.0;
    QTest::newRow("2") << QByteArray("2") << 2 << true << true << 2.0;
    QTest::newRow("-1") << QByteArray("-1") << -1 << true << true << -1.0;
    // "10.5" is not an integer, so ReadInteger keeps 7 while ReadFloat reads 10.5.
    QTest::newRow("decimal") << QByteArray("10.5") << 7 << true << false << 10.5;
    QTest::newRow("empty") << QByteArray("") << 7 << true << false << 1.25;
    QTest::newRow("true") << QByteArray("true") << 7 << true << false << 1.25;
    // 99999999999 does not fit in an int, so ReadInteger falls back to 7, but ReadFloat reads it.
    QTest::newRow("too large") << QByteArray("99999999999") << 7 << true << false << 99999999999.0;
    // A comma is not a decimal separator here, so every reader rejects "1,5".
    QTest::newRow("comma") << QByteArray("1,5") << 7 << true << false << 1.25;
}

void TstIniFile::typedReads()
{
    QFETCH(QByteArray, value);
    QFETCH(int, asInt);
    QFETCH(bool, asBool);
    QFETCH(bool, asBoolF);
    QFETCH(double, asFloat);
    const IniFile ini = fromBytes("[S]\r\nk=" + value + "\r\n");
    QCOMPARE(ini.ReadInteger(u"S"_s, u"k"_s, 7), asInt);
    QCOMPARE(ini.ReadBool(u"S"_s, u"k"_s, true), asBool);
    QCOMPARE(ini.ReadBool(u"S"_s, u"k"_s, false), asBoolF);
    QCOMPARE(ini.ReadFloat(u"S"_s, u"k"_s, 1.25), asFloat);
}

void TstIniFile::rewriteKeepsEveryOtherByte()
{
    // Comments, unknown sections, odd spacing, mixed line breaks, bytes that
    // are no valid GB18030 and a last line without a break.
    const QByteArray before = "\xEF\xBB\xBF; head\r\n"
                              "[Unknown]\n"
                              "x = 1 \r\n"
                              "junk \xFF\xFF\x80 line\r\n"
                              "\r\n"
                              "[EXPORT]\r\n"
                              "ExFormat=0\r\n"
                              "ExRange=4\r\n"
                              "\r\n"
                              "[Tail]\r\n"
                              "z=9";
    // Bytes() right after loading returns the input unchanged, including the BOM and the invalid
    // bytes.
    IniFile ini = fromBytes(before);
    QCOMPARE(ini.Bytes(), before);
    // Section and key match in any case. Only the value on that one line changes; every other
    // byte, the file's own spellings and its mixed breaks stay.
    ini.WriteInteger(u"export"_s, u"exformat"_s, 3);
    QByteArray expected = before;
    expected.replace("ExFormat=0", "ExFormat=3");
    QCOMPARE(ini.Bytes(), expected);
    // Writing the same value again changes nothing.
    ini.WriteInteger(u"EXPORT"_s, u"ExFormat"_s, 3);
    QCOMPARE(ini.Bytes(), expected);
}

void TstIniFile::writeInPlaceKeepsLineBreak()
{
    IniFile ini = fromBytes("[A]\nk=old\nz=1\n");
    ini.WriteString(u"a"_s, u"K"_s, u"new"_s);
    // The key keeps its spelling from the file; the line keeps its LF.
    QCOMPARE(ini.Bytes(), QByteArray("[A]\nk=new\nz=1\n"));

    // A last line without a break still has none after it is rewritten.
    IniFile last = fromBytes("[A]\r\nk=old");
    last.WriteString(u"A"_s, u"k"_s, u"new"_s);
    QCOMPARE(last.Bytes(), QByteArray("[A]\r\nk=new"));
}

void TstIniFile::newKeyJoinsItsSection()
{
    // A new key goes after the last nonblank line of its section: after "; note" and before the
    // blank line that comes before [B]. For the last section it goes after the last line.
    IniFile ini = fromBytes("[A]\r\na=1\r\n; note\r\n\r\n[B]\r\nb=2\r\n");
    ini.WriteInteger(u"A"_s, u"n"_s, 5);
    ini.WriteInteger(u"b"_s, u"m"_s, 6);
    QCOMPARE(ini.Bytes(), QByteArray("[A]\r\na=1\r\n; note\r\nn=5\r\n\r\n[B]\r\nb=2\r\nm=6\r\n"));

    // A header with no break first gets CRLF, then the key line. WriteBool writes true as 1.
    IniFile bare = fromBytes("[A]");
    bare.WriteBool(u"A"_s, u"k"_s, true);
    QCOMPARE(bare.Bytes(), QByteArray("[A]\r\nk=1\r\n"));

    // The new line uses the file's LF breaks, not CRLF.
    IniFile lf = fromBytes("[A]\na=1\n");
    lf.WriteString(u"A"_s, u"b"_s, u"x"_s);
    QCOMPARE(lf.Bytes(), QByteArray("[A]\na=1\nb=x\n"));
}

void TstIniFile::newSectionAtTheEnd_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // A missing section is appended at the end, with its name spelled as the caller wrote it.
    QTest::newRow("empty file") << QByteArray() << QByteArray("[ExPORT]\r\nk=1\r\n");
    QTest::newRow("after a break") << QByteArray("[A]\r\na=1\r\n")
                                   << QByteArray("[A]\r\na=1\r\n[ExPORT]\r\nk=1\r\n");
    // When the file has no final break, one is added first, in the file's own LF style.
    QTest::newRow("no break at end") << QByteArray("[A]\na=1")
                                     << QByteArray("[A]\na=1\n[ExPORT]\nk=1\n");
}

void TstIniFile::newSectionAtTheEnd()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    IniFile ini = fromBytes(before);
    ini.WriteInteger(u"ExPORT"_s, u"k"_s, 1);
    QCOMPARE(ini.Bytes(), after);
}

void TstIniFile::textRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    // Each row gives a value and the exact line WriteString makes for it. Reading that line back
    // must give the value again.
    QTest::newRow("plain") << u"C:/data/x.csv"_s << QByteArray("k=C:/data/x.csv");
    QTest::newRow("equals inside") << u"Provider=X;Data Source=Data.mdb"_s
                                   << QByteArray("k=Provider=X;Data Source=Data.mdb");
    QTest::newRow("empty") << QString() << QByteArray("k=");
    // A value with outer blanks is wrapped in double quotes, so that trimming on read keeps them.
    QTest::newRow("outer blanks") << u" - "_s << QByteArray("k=\" - \"");
    // A value that already starts and ends with double quotes gets one more pair, because reading
    // strips one pair.
    QTest::newRow("quoted") << u"\"q\""_s << QByteArray("k=\"\"q\"\"");
    QTest::newRow("single quoted") << u"'q'"_s << QByteArray("k=\"'q'\"");
    // A quote inside the value needs no wrapping.
    QTest::newRow("inner quote") << u"a\"b"_s << QByteArray("k=a\"b");
    // Text is stored as GBK bytes, not UTF-8.
    QTest::newRow("chinese") << u"宝贝"_s << QByteArray("k=\xB1\xA6\xB1\xB4");
}

void TstIniFile::textRoundTrip()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    IniFile ini;
    ini.WriteString(u"S"_s, u"k"_s, value);
    QCOMPARE(ini.Bytes(), "[S]\r\n" + line + "\r\n");
    QCOMPARE(fromBytes(ini.Bytes()).ReadString(u"S"_s, u"k"_s, u"def"_s), value);

    // A line break in a value never adds a line to the file.
    IniFile broken;
    broken.WriteString(u"S"_s, u"k"_s, u"a\r\n[X]\nb"_s);
    // Each CR and each LF becomes a blank, so CRLF gives two blanks and "[X]" stays inside the
    // value.
    QCOMPARE(broken.Bytes(), QByteArray("[S]\r\nk=a  [X] b\r\n"));
}

void TstIniFile::numbersWritten()
{
    IniFile ini;
    // Whole numbers are written without a decimal point, and others with no trailing zeros, as the
    // expected bytes below show.
    ini.WriteFloat(u"S"_s, u"a"_s, 10);
    ini.WriteFloat(u"S"_s, u"b"_s, 12.5);
    ini.WriteFloat(u"S"_s, u"c"_s, 0.1);
    ini.WriteInteger(u"S"_s, u"d"_s, -42);
    ini.WriteBool(u"S"_s, u"e"_s, false);
    // Keys are appended to the one new section in the order they were written.
    QCOMPARE(ini.Bytes(), QByteArray("[S]\r\na=10\r\nb=12.5\r\nc=0.1\r\nd=-42\r\ne=0\r\n"));
    QCOMPARE(ini.ReadFloat(u"S"_s, u"c"_s, 0), 0.1);
}

void TstIniFile::gbkAndBeyond()
{
    TestHome home;
    const QString path = home.Path(u"s.ini"_s);
    // GBK bytes: [导出] / 前缀=宝贝 / 其他=中文.
    const QByteArray gbk = Codec::ToGb(u"[导出]\r\n前缀=宝贝\r\n其他=中文\r\n"_s);
    QVERIFY(WriteAll(path, gbk));
    IniFile ini;
    // Load decodes the bytes as GBK, so a section and key given as Unicode match their GBK
    // spelling in the file.
    QVERIFY(ini.Load(path));
    QCOMPARE(ini.ReadString(u"导出"_s, u"前缀"_s, QString()), u"宝贝"_s);

    // A character outside GBK (U+20000) survives a write and a read; the
    // other line stays byte for byte.
    const QString wide = QString::fromUcs4(U"A\U00020000B");
    ini.WriteString(u"导出"_s, u"前缀"_s, wide);
    QVERIFY(ini.Save(path));
    const QByteArray saved = ReadAll(path);
    // The line that was not written stays equal to its GBK encoding.
    QVERIFY(saved.contains(Codec::ToGb(u"其他=中文\r\n"_s)));
    IniFile again;
    QVERIFY(again.Load(path));
    // Reading the saved file gives back the character outside GBK, so the bytes written for it
    // must decode to the same character.
    QCOMPARE(again.ReadString(u"导出"_s, u"前缀"_s, QString()), wide);
}

void TstIniFile::missingAndUnreadableFiles()
{
    TestHome home;
    IniFile ini;
    // A missing file loads as empty and the load succeeds. Load does not create the folder the
    // file would sit in.
    QVERIFY(ini.Load(home.Path(u"none/s.ini"_s)));
    QCOMPARE(ini.Bytes(), QByteArray());
    QVERIFY(!QFileInfo::exists(home.Path(u"none"_s)));

    // A folder in the file's place can be neither read nor written.
    QVERIFY(QDir().mkpath(home.Path(u"dir.ini"_s)));
    QVERIFY(!ini.Load(home.Path(u"dir.ini"_s)));
    ini.WriteInteger(u"S"_s, u"k"_s, 1);
    // Save fails when the path is a folder, and the folder is left as it was.
    QVERIFY(!ini.Save(home.Path(u"dir.ini"_s)));
    QVERIFY(QFileInfo(home.Path(u"dir.ini"_s)).isDir());
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
