/*
 * Checks a file before any import touches it and writes nothing. It first rules out a folder, a
 * missing or unopenable file, then reads at most one reader chunk to sort out the encoding: only a
 * UTF-16LE byte-order mark goes on. The real CSV reader is then run with a sink that stops at the
 * header, so the probe sees the same header lines the import will, and that header is matched
 * against the layout asked for. The picture folder is looked at last, only once the file is
 * recognised.
 */
#include "import/packageprobe.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "common/fileopen.h"
#include "common/messages.h"
#include "database/doaccess_plan.h"
#include "import/csvreader.h"
#include "import/importheader.h"

namespace {

// Takes the header lines from the reader and stops it there.
class HeaderOnly : public CsvSink {
public:
    // Refusing the header keeps the reader from going further; `seen` tells a file whose header
    // was reached from one the reader gave up on before it.
    CsvHeaderAnswer Header(const CsvHeaderLines &lines) override
    {
        this->lines = lines;
        seen = true;
        CsvHeaderAnswer a;
        a.accept = false;
        return a;
    }
    void BeginRecord() override {}
    CsvFieldStep Field(int, QStringView) override { return CsvFieldStep::Next; }
    void EndOfLine() override {}
    void EndOfFile() override {}

    CsvHeaderLines lines;
    bool seen = false;
};

// The layout the first header line points to: the Paipai layout opens with
// its own "id" column and names 商品详情; both Taobao layouts open with
// 宝贝名称 or the 5.x "version" line.
TableKind likelyKind(const QString &firstLine)
{
    // Only a guess of which layout to try first; Taobao4 stands for both Taobao releases, and the
    // recognition's own kind tells 5.x apart.
    if (firstLine.startsWith(QStringLiteral("id\t")) || firstLine.contains(QStringLiteral("商品详情")))
        return TableKind::Paipai;
    return TableKind::Taobao4;
}

PackageKind packageKindOf(TableKind kind)
{
    switch (kind) {
    case TableKind::Taobao4: return PackageKind::Taobao4;
    case TableKind::Taobao5: return PackageKind::Taobao5;
    case TableKind::Paipai: return PackageKind::Paipai;
    // Any other TableKind gives None.
    default: return PackageKind::None;
    }
}

bool isUtf8Text(const QByteArray &head)
{
    // A NUL byte is taken as binary data even though UTF-8 allows it.
    if (head.contains('\0'))
        return false;
    // Stateful: a character cut at the end of the bytes read is no error.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(head);
    Q_UNUSED(text);
    // The decoded text is not needed, only the decoder's error flag.
    return !utf8.hasError();
}

bool onlyBlanks(QStringView text)
{
    for (const QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

// The header of a UTF-16LE file read against the family asked for.
void recognize(PackageProbe &p, const CsvHeaderLines &lines, PackageFamily family, const QString &path)
{
    // With Any the guess decides; the Taobao family asks for Taobao4, which still lets a 5.x
    // header be recognised. For example, a first line starting "id\t" asked as Any is tried as
    // Paipai.
    const TableKind guess = likelyKind(lines.first);
    const TableKind asked = family == PackageFamily::Any      ? guess
                            : family == PackageFamily::Paipai ? TableKind::Paipai
                                                              : TableKind::Taobao4;
    const HeaderRecognition r = RecognizeHeader(lines, asked, path);
    if (r.accept) {
        p.kind = packageKindOf(r.kind);
        return;
    }
    // A package of the other assistant is the wrong kind, and the system's
    // refusal says to try the other one; anything else is no package.
    const TableKind other = asked == TableKind::Paipai ? TableKind::Taobao4 : TableKind::Paipai;
    // WrongKind needs a family asked for, a guess pointing to the other one, and that header
    // accepted as the other; its message is still the first refusal. With Any a refusal is always
    // NotAPackage.
    if (family != PackageFamily::Any && guess == other && RecognizeHeader(lines, other, path).accept) {
        p.problem = PackageProblem::WrongKind;
        p.message = r.message;
        return;
    }
    p.problem = PackageProblem::NotAPackage;
    p.message = NotAnyPackageText(path);
}

} // namespace

PackageProbe ProbePackage(const QString &path, PackageFamily family, const QString &pictureFolder)
{
    PackageProbe p;
    p.family = family;
    // Each failure returns a copy of `p` with `family` already filled in.
    const auto fail = [&](PackageProblem problem, const QString &message) {
        p.problem = problem;
        p.message = message;
        return p;
    };
    const QFileInfo fi(path);
    // Tested before existence because a folder exists too; both get the same message but a
    // different problem.
    if (fi.isDir())
        return fail(PackageProblem::Folder, ImportFileMissingText());
    if (!fi.exists())
        return fail(PackageProblem::Missing, ImportFileMissingText());
    QFile file;
    QString reason;
    if (!OpenRegularFile(file, path, &reason))
        return fail(PackageProblem::Unreadable, CsvOpenFailedText(path, reason));
    // `whole` is true only when the file fits in this one chunk, so the blank test below never
    // judges a file by its start alone.
    const QByteArray head = file.read(CsvReader::kChunkBytes);
    const bool whole = file.atEnd();
    file.close();

    // Any is read as Taobao for the reader and for the messages.
    const TableKind dialogKind = family == PackageFamily::Paipai ? TableKind::Paipai : TableKind::Taobao4;
    if (head.isEmpty())
        return fail(PackageProblem::Empty, EmptyPackageText(path));
    // The order matters: bytes FE and FF never occur in UTF-8, so a big-endian mark would
    // otherwise be reported as NotText.
    if (!head.startsWith("\xFF\xFE")) {
        if (head.startsWith("\xFE\xFF"))
            return fail(PackageProblem::Utf16BigEndian, NotStandardPackageText(path, TableKindNumber(dialogKind)));
        if (isUtf8Text(head))
            return fail(PackageProblem::Utf8, NotStandardPackageText(path, TableKindNumber(dialogKind)));
        return fail(PackageProblem::NotText, NotStandardPackageText(path, TableKindNumber(dialogKind)));
    }
    // Skips the two mark bytes; an odd last byte is dropped, e.g. 7 bytes give (7 - 2) / 2 = 2
    // code units.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(head.constData() + 2),
                                            (head.size() - 2) / 2);
    // A file holding only the mark gives empty text and so counts as Empty, as does one of nothing
    // but blanks.
    if (whole && onlyBlanks(text))
        return fail(PackageProblem::Empty, EmptyPackageText(path));

    // The reader's own header step: the same line break and the same lines
    // the import will see.
    HeaderOnly sink;
    CsvReader reader(sink);
    QString message;
    try {
        // The reader opens the file again by its path.
        reader.Read(path, dialogKind, &message);
    } catch (const CsvError &e) {
        return fail(PackageProblem::Unreadable, CsvOpenFailedText(path, e.message()));
    }
    // Without a header the reader's own message is used, or a generic open failure when it gave
    // none.
    if (!sink.seen)
        return fail(PackageProblem::Unreadable, message.isEmpty() ? CsvOpenFailedText(path, QString()) : message);
    recognize(p, sink.lines, family, path);
    if (!p.ok())
        return p;

    // An empty folder name means no pictures are imported, so nothing is checked.
    if (!pictureFolder.isEmpty() && !QFileInfo(pictureFolder).isDir())
        return fail(PackageProblem::NoPictureFolder, ImportPictureFolderMissingText());
    return p;
}

QString PackageProbeSummary(const PackageProbe &probe)
{
    // The problem is reported before the layout; Missing and Folder share one text, as do the
    // three kinds of non-standard text.
    switch (probe.problem) {
    case PackageProblem::None: break;
    case PackageProblem::Missing:
    case PackageProblem::Folder: return PackageMissingShortText();
    case PackageProblem::Unreadable: return PackageUnreadableShortText();
    case PackageProblem::Empty: return PackageEmptyShortText();
    case PackageProblem::Utf8: return PackageUtf8ShortText();
    case PackageProblem::Utf16BigEndian:
    case PackageProblem::NotText:
    case PackageProblem::NotAPackage: return PackageNotStandardShortText();
    case PackageProblem::WrongKind: return PackageWrongKindShortText(probe.family == PackageFamily::Paipai);
    case PackageProblem::NoPictureFolder: return PictureFolderMissingShortText();
    }
    switch (probe.kind) {
    case PackageKind::Taobao4: return LayoutNameText(1);
    case PackageKind::Taobao5: return LayoutNameText(2);
    case PackageKind::Paipai: return LayoutNameText(3);
    case PackageKind::None: break;
    }
    // Reached only for no problem and no recognised kind.
    return QString();
}

PackageProbe ProbePlanRow(const DoAccess::PlanRow &row, PackageFamily family)
{
    // A row that imports no pictures has its folder ignored.
    return ProbePackage(row.filePath, family, row.pictures ? row.picturePath : QString());
}

TableKind ImportKindOfPackage(PackageKind kind)
{
    // Taobao5 and None both map to Taobao4.
    return kind == PackageKind::Paipai ? TableKind::Paipai : TableKind::Taobao4;
}
