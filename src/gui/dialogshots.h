#pragma once
#include <QString>

class TDm;
class TMainFrm;

// The pictures of the import and export dialogs, of the file-exists
// dialog and of the database settings and connection string dialogs for the
// documentation, made offscreen: import-file.png, import-folder.png,
// export-one.png, export-tree.png, file-exists.png, setdb.png,
// connstr-file.png, connstr-server.png, and the batch edit dialog on the
// selected category (batch-edit.png) in `folder`. The dialogs show what
// the application folder holds (the plans, the settings); the export list
// gets the first top-level category. Settings are not written. False when a
// picture could not be saved.
bool SaveDialogScreenshots(TMainFrm &mainFrm, TDm &dm, const QString &folder);
