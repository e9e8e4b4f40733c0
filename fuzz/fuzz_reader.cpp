// The whole read of a package: byte-order mark, header recognition for each
// layout, records and fields, with the input repeated past the slice and
// chunk sizes. The reader must call its sink exactly as the plain rules do.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "csvreference.h"
#include "import/csvreader.h"
#include "import/importheader.h"

namespace {

// Records the calls as numbers: cheap enough for long inputs.
class Recorder : public CsvSink {
public:
    Recorder(TableKind kind, int skipAt, int dropAt) : kind_(kind), skipAt_(skipAt), dropAt_(dropAt) {}
    std::vector<size_t> calls;

    CsvHeaderAnswer Header(const CsvHeaderLines &lines) override
    {
        const HeaderRecognition r = RecognizeHeader(lines, kind_, QStringLiteral("f.csv"));
        CsvHeaderAnswer a;
        a.accept = r.accept;
        a.message = r.message;
        a.threeLines = r.threeLines;
        a.headerText = r.headerText;
        a.closingTab = r.kind == TableKind::Taobao5;
        calls.push_back(qHash(a.headerText) ^ size_t(a.accept) ^ (size_t(a.threeLines) << 1));
        return a;
    }
    void BeginRecord() override { calls.push_back(1); }
    CsvFieldStep Field(int index, QStringView raw) override
    {
        calls.push_back(size_t(index) * 1000003u ^ qHash(raw));
        if (index == skipAt_)
            return CsvFieldStep::SkipOne;
        if (index == dropAt_)
            return CsvFieldStep::DropRest;
        return CsvFieldStep::Next;
    }
    void EndOfLine() override { calls.push_back(2); }
    void EndOfFile() override { calls.push_back(3); }

private:
    TableKind kind_;
    int skipAt_;
    int dropAt_;
};

QString filePath()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/fuzz-reader-%1.csv").arg(qint64(::getpid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const TableKind kinds[] = {TableKind::Taobao4, TableKind::Taobao5, TableKind::Paipai,
                                      TableKind::Youa};
    const TableKind kind = kinds[data[0] & 3];
    const int copies = 1 + ((data[0] >> 2) & 7) * 3; // up to 22: past slices and chunks
    const int skipAt = (data[1] & 15) == 0 ? -1 : (data[1] & 15);
    const int dropAt = (data[1] >> 4) == 0 ? -1 : (data[1] >> 4) + 1;
    QByteArray payload(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    if (payload.size() % 2)
        payload.chop(1);
    QByteArray body;
    for (int i = 0; i < copies && body.size() < 64000; ++i)
        body += payload;

    QFile f(filePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write("\xFF\xFE", 2);
    f.write(body);
    f.close();

    Recorder read(kind, skipAt, dropAt);
    CsvReader reader(read);
    QString message;
    const bool ok = reader.Read(filePath(), kind, &message);

    Recorder plain(kind, skipAt, dropAt);
    // The characters as they are: fromUtf16 would take a leading U+FEFF or
    // U+FFFE for a byte-order mark, which the reader (past the file's own
    // mark) keeps as text.
    const QString text(reinterpret_cast<const QChar *>(body.constData()), body.size() / 2);
    const bool plainOk = csvreference::Read(text, plain);
    if (ok != plainOk || read.calls != plain.calls)
        std::abort();
    return 0;
}
