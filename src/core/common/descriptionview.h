#pragma once
#include <QString>

// What the description pane shows for the text of a description column
// (宝贝描述, 商品描述, 商品详情). The column holds either the path of a file
// of the description store (the import writes descriptions there) or the
// description's HTML itself.
struct DescriptionContent {
    enum class Source { Empty, StoreFile, Inline, Unavailable };
    Source source = Source::Empty;
    QString html;  // the HTML to render (the file's text, read as GB18030)
    QString file;  // the file read, for StoreFile
    QString error; // why a named file could not be shown
};

// A path is followed only into the description store: a reference
// ("desc/NAME") or a bare .htm/.html name is looked up there, an absolute
// path (of an earlier version) must lie inside it, or is looked up there by
// its file name when it lay in a description store that is not there any
// more (a moved folder). Any other path is not read; its text is shown as
// it stands.
DescriptionContent DescriptionForDisplay(const QString &cell);
