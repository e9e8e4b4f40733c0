#include "database/dbconnection.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringConverter>
#include <QRegularExpression>
#include <QUrl>

#include <mutex>

#include "common/apphome.h"
#include "common/messages.h"

namespace {

using Part = QPair<QString, QString>;

// "key=value;key=value" parts. A value may be enclosed in double or single
// quotes (then it may hold ";"); a doubled quote inside stands for one.
QList<Part> splitParts(const QString &text)
{
    QList<Part> parts;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text[i] == u';' || text[i].isSpace()))
            ++i;
        if (i >= n)
            break;
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A part without "=": kept as a key with no value.
            const qsizetype end = semi < 0 ? n : semi;
            parts.append({text.mid(i, end - i).trimmed(), QString()});
            i = end;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i] == u' ')
            ++i;
        QString value;
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            while (i < n && text[i] != u';')
                ++i;
        } else {
            const qsizetype end = text.indexOf(u';', i);
            value = text.mid(i, (end < 0 ? n : end) - i).trimmed();
            i = end < 0 ? n : end;
        }
        parts.append({key, value});
    }
    return parts;
}

bool isKey(const QString &key, std::initializer_list<const char *> names)
{
    QString k = key.simplified();
    for (const char *name : names)
        if (k.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isPasswordKey(const QString &key) { return isKey(key, {"Password", "Pwd"}); }

// A value written back into a "key=value;" text: quoted when it holds a
// separator or a quote, or starts or ends with a blank.
QString partValue(const QString &value)
{
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'')
        && value.trimmed() == value)
        return value;
    QString v = value;
    v.replace(u'"', QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

QString absoluteInHome(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(AppHome::Dir() + path);
}

bool isUri(const QString &text)
{
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive)
           || text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

QString decoded(const QString &s) { return QUrl::fromPercentEncoding(s.toUtf8()); }

// The port of a connection text, when it names one: a number from 1 to 65535.
bool setPort(const QString &port, DbConnectionInfo *info, QString *error)
{
    if (port.isEmpty())
        return true;
    bool ok = false;
    info->port = port.toInt(&ok);
    if (!ok || info->port <= 0 || info->port > 65535) {
        if (error)
            *error = ConnectionPortInvalidText(port);
        return false;
    }
    return true;
}

bool parseUri(const QString &text, DbConnectionInfo *info, QString *error)
{
    QString rest = text.mid(text.indexOf(QStringLiteral("://")) + 3);
    QString query;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    QString authority = rest;
    QString path;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        authority = rest.left(slash);
        path = rest.mid(slash + 1);
    }
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(u':');
        info->user = decoded(colon < 0 ? userInfo : userInfo.left(colon));
        if (colon >= 0)
            info->password = decoded(userInfo.mid(colon + 1));
    }
    QString host = authority;
    QString port;
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close > 0) {
            port = host.mid(close + 1).startsWith(u':') ? host.mid(close + 2) : QString();
            host = host.mid(1, close - 1);
        }
    } else if (const qsizetype colon = host.lastIndexOf(u':'); colon >= 0) {
        port = host.mid(colon + 1);
        host.truncate(colon);
    }
    info->host = decoded(host);
    info->database = decoded(path);
    QStringList options;
    for (const QString &item : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        const QString key = decoded(eq < 0 ? item : item.left(eq));
        const QString value = eq < 0 ? QString() : decoded(item.mid(eq + 1));
        if (isKey(key, {"host"}))
            info->host = value;
        else if (isKey(key, {"port"}))
            port = value;
        else if (isKey(key, {"dbname"}))
            info->database = value;
        else if (isKey(key, {"user"}))
            info->user = value;
        else if (isKey(key, {"password"}))
            info->password = value;
        else
            options << key + u'=' + value;
    }
    info->options = options.join(u';');
    return setPort(port, info, error);
}

bool parseProviderText(const QString &text, DbConnectionInfo *info, QString *error)
{
    const QList<Part> parts = splitParts(text);
    QString provider;
    for (const Part &p : parts)
        if (isKey(p.first, {"Provider"}))
            provider = p.second.trimmed();
    const bool postgres = provider.startsWith(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive)
                          || provider.compare(QStringLiteral("Npgsql"), Qt::CaseInsensitive) == 0
                          || provider.compare(QStringLiteral("PgSQL"), Qt::CaseInsensitive) == 0;
    const bool file = provider.isEmpty() || provider.startsWith(QStringLiteral("SQLite"), Qt::CaseInsensitive)
                      || provider.startsWith(QStringLiteral("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive)
                      || provider.startsWith(QStringLiteral("Microsoft.ACE.OLEDB"), Qt::CaseInsensitive);
    if (!postgres && !file) {
        if (error)
            *error = UnsupportedProviderText(provider);
        return false;
    }
    if (file) {
        info->engine = DbEngine::SQLite;
        for (const Part &p : parts)
            if (isKey(p.first, {"Data Source", "DataSource"}))
                info->path = p.second;
        if (info->path.trimmed().isEmpty()) {
            if (error)
                *error = ConnectionNoDataSourceText();
            return false;
        }
        info->path = absoluteInHome(info->path);
        return true;
    }
    info->engine = DbEngine::PostgreSQL;
    QStringList options;
    QString port;
    for (const Part &p : parts) {
        const QString &k = p.first;
        if (isKey(k, {"Provider", "Persist Security Info"}))
            continue;
        if (isKey(k, {"Host", "Server", "Data Source"}))
            info->host = p.second;
        else if (isKey(k, {"Port"}))
            port = p.second;
        else if (isKey(k, {"Database", "Initial Catalog", "dbname"}))
            info->database = p.second;
        else if (isKey(k, {"User ID", "UID", "User", "Username", "User Name"}))
            info->user = p.second;
        else if (isPasswordKey(k))
            info->password = p.second;
        else if (!k.isEmpty())
            options << k.simplified().toLower().replace(u' ', u'_') + u'=' + p.second;
    }
    info->options = options.join(u';');
    return setPort(port, info, error);
}

const QString kFileName = QStringLiteral("FILE NAME=");

} // namespace

bool ParseConnectionText(const QString &text, DbConnectionInfo *info, QString *error)
{
    *info = DbConnectionInfo();
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (error)
            *error = ConnectionEmptyText();
        return false;
    }
    if (t.startsWith(kFileName, Qt::CaseInsensitive)) {
        QString path = t.mid(kFileName.size()).trimmed();
        if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
            path = path.mid(1, path.size() - 2);
        QString readError;
        const QString inner = ReadDataLinkFile(absoluteInHome(path), &readError);
        if (inner.isEmpty()) {
            if (error)
                *error = readError;
            return false;
        }
        if (inner.trimmed().startsWith(kFileName, Qt::CaseInsensitive)) {
            if (error)
                *error = DataLinkChainText(path);
            return false;
        }
        return ParseConnectionText(inner, info, error);
    }
    if (isUri(t)) {
        info->engine = DbEngine::PostgreSQL;
        return parseUri(t, info, error);
    }
    if (!t.contains(u'=')) {
        info->engine = DbEngine::SQLite;
        info->path = absoluteInHome(t);
        return true;
    }
    return parseProviderText(t, info, error);
}

QString ReadDataLinkFile(const QString &path, QString *error)
{
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        if (error)
            *error = DataLinkMissingText(path);
        return {};
    }
    QFile f(path);
    if (fi.size() > 1024 * 1024 || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = DataLinkUnreadableText(path);
        return {};
    }
    const QByteArray bytes = f.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto toUtf16 = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                                    : QStringConverter::Utf16BE);
        text = toUtf16(bytes.mid(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        text = QString::fromUtf8(bytes);
    }
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines.at(i).trimmed();
        // A line starting with ";" is a comment ("; Everything after this
        // line is an OLE DB initstring"); "[oledb]" is the section head.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'['))
            continue;
        return line;
    }
    if (error)
        *error = DataLinkEmptyText(path);
    return {};
}

QString ConnectionStringOf(const DbConnectionInfo &info, bool withPassword)
{
    if (info.engine == DbEngine::SQLite)
        return QStringLiteral("Provider=SQLite;Data Source=") + partValue(info.path);
    QStringList parts{QStringLiteral("Provider=PostgreSQL")};
    if (!info.host.isEmpty())
        parts << QStringLiteral("Host=") + partValue(info.host);
    if (info.port > 0)
        parts << QStringLiteral("Port=%1").arg(info.port);
    if (!info.database.isEmpty())
        parts << QStringLiteral("Database=") + partValue(info.database);
    if (!info.user.isEmpty())
        parts << QStringLiteral("User ID=") + partValue(info.user);
    if (withPassword && !info.password.isEmpty())
        parts << QStringLiteral("Password=") + partValue(info.password);
    for (const QString &o : info.options.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = o.indexOf(u'=');
        parts << o.left(eq) + u'=' + partValue(o.mid(eq + 1));
    }
    return parts.join(u';');
}

bool SameDatabase(const QString &a, const QString &b)
{
    DbConnectionInfo x, y;
    if (!ParseConnectionText(a, &x, nullptr) || !ParseConnectionText(b, &y, nullptr) || x.engine != y.engine)
        return false;
    if (x.engine == DbEngine::SQLite) {
        const QFileInfo fx(x.path), fy(y.path);
        const QString px = fx.exists() ? fx.canonicalFilePath() : QDir::cleanPath(fx.absoluteFilePath());
        const QString py = fy.exists() ? fy.canonicalFilePath() : QDir::cleanPath(fy.absoluteFilePath());
        return px == py;
    }
    const auto port = [](int p) { return p > 0 ? p : 5432; };
    return x.host == y.host && port(x.port) == port(y.port) && x.database == y.database && x.user == y.user;
}

QString WithoutPassword(const QString &connectionText)
{
    const QString t = connectionText.trimmed();
    if (isUri(t)) {
        // postgresql://user:secret@host/db -> postgresql://user@host/db
        const qsizetype start = t.indexOf(QStringLiteral("://")) + 3;
        qsizetype end = t.indexOf(u'/', start);
        if (const qsizetype q = t.indexOf(u'?', start); q >= 0 && (end < 0 || q < end))
            end = q;
        const QString authority = t.mid(start, (end < 0 ? t.size() : end) - start);
        QString out = t;
        const qsizetype at = authority.lastIndexOf(u'@');
        if (at >= 0) {
            const QString userInfo = authority.left(at);
            if (const qsizetype colon = userInfo.indexOf(u':'); colon >= 0)
                out = t.left(start) + userInfo.left(colon) + authority.mid(at)
                      + (end < 0 ? QString() : t.mid(end));
        }
        // A password among the query parameters goes as well.
        if (const qsizetype q = out.indexOf(u'?'); q >= 0) {
            QStringList kept;
            for (const QString &item : out.mid(q + 1).split(u'&', Qt::SkipEmptyParts))
                if (!isKey(decoded(item.section(u'=', 0, 0)), {"password"}))
                    kept << item;
            out = out.left(q) + (kept.isEmpty() ? QString() : u'?' + kept.join(u'&'));
        }
        return out;
    }
    if (t.startsWith(kFileName, Qt::CaseInsensitive) || !t.contains(u'='))
        return connectionText;
    const QList<Part> parts = splitParts(t);
    bool hadPassword = false;
    for (const Part &p : parts)
        hadPassword = hadPassword || isPasswordKey(p.first);
    if (!hadPassword)
        return connectionText;
    QStringList out;
    for (const Part &p : parts)
        if (!isPasswordKey(p.first))
            out << (p.second.isNull() ? p.first : p.first + u'=' + partValue(p.second));
    return out.join(u';');
}

QString CommandLinePasswordWarning(const QString &connectionText)
{
    if (WithoutPassword(connectionText) == connectionText)
        return QString();
    return CommandLinePasswordWarningText();
}

namespace {
struct Choice {
    std::mutex mutex;
    QString explicitText;
    bool isSet = false;
};
Choice &choice()
{
    static Choice c;
    return c;
}
} // namespace

namespace DbChoice {

void Set(const QString &connectionText)
{
    std::lock_guard lock(choice().mutex);
    choice().explicitText = connectionText;
    choice().isSet = !connectionText.isEmpty();
}

QString Chosen()
{
    {
        std::lock_guard lock(choice().mutex);
        if (choice().isSet)
            return choice().explicitText;
    }
    return qEnvironmentVariable("FERROWIND_DB");
}

QString Why()
{
    {
        std::lock_guard lock(choice().mutex);
        if (choice().isSet)
            return DbFromOptionText();
    }
    if (!qEnvironmentVariable("FERROWIND_DB").isEmpty())
        return DbFromEnvironmentText();
    return DbDefaultFileText();
}

} // namespace DbChoice
