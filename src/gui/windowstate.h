#pragma once
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

// What the main window keeps across restarts, in the section [WINDOW] of
// settings.ini: its size (or that it was maximised), the splitter
// positions and the column widths of the three grid views.
struct WindowState {
    QSize size; // invalid: the built-in 1000 by 700
    bool maximized = false;
    QList<int> treeSplitter; // category panel, grid and pane
    QList<int> paneSplitter; // grid, description pane
    QList<int> pictureSplitter; // description pane, picture strip (0: closed)
    // Column widths by view ("Base", "Baby", "PP") and column name.
    QHash<QString, QHash<QString, int>> columns;
};

// Reads the section; missing or unreadable values stay empty.
WindowState LoadWindowState();
// Writes the section, keeping every other line of the file. False when the
// file cannot be written.
bool SaveWindowState(const WindowState &state);
