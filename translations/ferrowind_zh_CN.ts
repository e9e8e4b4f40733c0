<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Cli</name>
    <message>
        <source>category %1 does not exist (see &apos;ferrowind-cli categories&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown action &quot;%1&quot; (add, rename, copy, delete, clear)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--parent belongs to add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add takes one NAME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename takes ID and NAME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes one ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>category id</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>deleted category %1 and %n categories beneath it: %2 removed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>deleted category %1: %2 removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cleared category %1: %2 removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the category tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the visible categories as a tree in creation order: cID, pID, cName,
cImPath, tID, isVisible. Hidden categories are those of imports that did not
finish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list hidden categories too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add, rename, copy, delete or clear a category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add: the parent category</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hidden category %1 %2 and %3 beneath it (%4): %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hidden category %1 %2 (%3): %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kept hidden category %1: a visible category lies beneath it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to clean up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would remove %1; %2 would be freed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removed %1; %2 freed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove what unfinished imports left: hidden categories, transit rows, unused files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file exists: %1 (choose --if-exists overwrite, merge or ignore)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file exists: %1 (choose --if-exists overwrite or merge)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>category %1 is listed already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>category %1 lies inside a listed category; left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>category %1 takes the place of the listed categories inside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generic format: each description as an HTML file beside the package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the plan and stop (the plan is kept in the database, as the export dialog keeps it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the package&apos;s layout (required)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the category whose own items are written, or all: every visible category (required)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only checked items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>where the pictures go (Paipai always uses same)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the written path and the counts as one JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the packages&apos; layout (required)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the tops of the trees to write, in this order (required)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>put before the folder names of deeper sub-categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>put after the folder names of deeper sub-categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all: the listed categories and everything below; main: only the listed ones; sub: only what lies below them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>where each package&apos;s pictures go (Paipai always uses same)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the plan as a JSON array (with --plan-only), or the counts and the plan as one JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write the items of one category (or of all) as one data package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the category&apos;s own items (not those of its sub-categories) as one package, with
pictures and description files, and prints the CSV path, then one line of counts. FILE
gets &quot;.csv&quot; appended unless it ends in &quot;.csv&quot;. A category with no rows in the format&apos;s
table yet gets copies of its generic rows first. Nothing to write creates nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write one package per category of category trees into a folder tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plans one package per category of the trees under DIR, prints the plan and writes it; then
one line of counts. Each listed category becomes DIR/name.csv, its sub-categories go into
DIR/name/, deeper ones into .../P+name+S/. A category gets a file only when it has generic
items. A file that fails stops the run; the files written before it stay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new category stays hidden with what was stored; &apos;ferrowind-cli cleanup&apos; removes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The categories of this run stay hidden with what was stored; &apos;ferrowind-cli cleanup&apos; removes them, and importing the folder again takes them over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import into a new category named after the folder (the default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import into a new category named after the file (the default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import into the existing category ID instead; it takes the folder&apos;s path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import into the existing category ID instead; it takes the file&apos;s path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with --into: the category takes the folder&apos;s name too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with --into: the category takes the file&apos;s name too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--new and --into exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--rename goes with --into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is UTF-16 big-endian text; data packages are UTF-16 (little-endian, with a byte-order mark), as the assistants write them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is UTF-8 text; data packages are UTF-16 (little-endian, with a byte-order mark), as the assistants write them. Save it as UTF-16 (&quot;Unicode&quot;) with TABs between the cells.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output file is the input file itself: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the category %1 of the conversion could not be removed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>where the package&apos;s pictures are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same when that folder exists, else images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the category id and the counts as one JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>take only sub-folders whose name starts with P (dropped from the category name)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>take only sub-folders whose name ends with S (dropped from the category name)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all: every package; main: only those in DIR itself; sub: only those below it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the plan the run would make and stop: nothing is written, no category, no plan row, no folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the plan as a JSON array (with --plan-only), or the root category, the counts and the plan as one JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the layout of OUT.csv (required)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>where the pictures of OUT.csv go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep the category the conversion makes (by default it is removed again with its items)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import one package into a new or existing category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imports one data package (UTF-16 CSV, TAB-separated, a name ending in &quot;.csv&quot;) with its
pictures and descriptions. Prints the id of the category that received it, then one line
of counts. A Taobao 5.x package is recognised by its &quot;version&quot; line and stored as 4.x
rows. After the rows are stored the category becomes visible and the generic copies are
made; a failed import leaves its new category hidden (see cleanup).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import a folder tree of packages, sub-folders as sub-categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scans DIR into the import plan, prints the plan and imports it file by file; then prints
the root category&apos;s id and one line of counts. Every &quot;.csv&quot; file becomes a category named
after it, a sub-folder P+name+S the sub-category name; a package N.csv and a sub-folder
P+N+S beside it share the category N. The categories stay hidden until the whole plan is
imported. Importing the folder again takes over the hidden categories of a run that did
not finish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>convert one package into another layout in one step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imports IN.csv (with its pictures when their folder is there) into a new category, exports
that category as OUT.csv in the chosen layout with pictures and description files, and
removes the category again, so the database stays as it was (--keep keeps it). Prints the
written path, then one line of counts (those of OUT.csv). The pictures and descriptions it
took into the stores stay until &apos;ferrowind-cli cleanup&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>application folder: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>database: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create or complete the database and read the settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the application folder and the database when they are missing,
adds any missing table, and reads the settings. Prints the folder in
use, why it is that one, and the database (its path, or the server&apos;s
connection without password) and why it is that one. Other commands do
the same on their first use; init only does nothing else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>item id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no item with bID %1 (see &apos;ferrowind-cli items CATEGORY_ID&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown view &quot;%1&quot; (generic, taobao4, paipai)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; did you mean %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acts on the items with these ids (bID) in the generic, Taobao, Paipai and Youa tables
at once, all or nothing; prints the ids.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list a category&apos;s items, every column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item table (taobao5 is the transit table of unfinished 5.x imports)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print an array of objects keyed by column name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show a category in the generic, taobao4 or paipai view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the main window&apos;s browse actions do: the category&apos;s generic rows that the view&apos;s
table does not hold yet are copied into it (with the format&apos;s value codes); then the rows
are listed as items does. VIEW is generic, taobao4 or paipai.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uncheck items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invert the check mark of items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uncheck every item of one category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clears the check marks of the category&apos;s own items (not those of its
sub-categories); prints the id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletes the items with these ids (bID) from all four item tables, all or
nothing; prints the ids.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>taobao4 or taobao5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown value &quot;%1&quot; for %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show this help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(default: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a number: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 out of range: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>when stderr is not a terminal, print a progress line every few seconds (on a terminal the bar is always drawn)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imports the data packages of the shop assistants into a local database under a tree
of categories, and exports chosen items as packages of another assistant.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>global options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>commands, in the order of the work:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>application folder: %1
  (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder is the first of: --home DIR, $FERROWIND_HOME, the program&apos;s own folder when
it holds a Data2.db, the user&apos;s data folder (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>database: %1
  (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is the first of: --db CONNECTION, $FERROWIND_DB, Data2.db in the application
folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1 COMMAND --help&apos; shows a command&apos;s options and an example.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show the help of the program or of one command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing COMMAND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the folder named like the package (same), the folder &quot;images&quot; beside it (images), or no pictures (none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one folder for the pictures instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the same as --pictures none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pictures, --picture-dir and --no-pictures exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what happens to every planned file that exists: rewrite it, append the records, leave it, or refuse to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what happens when the file exists: rewrite it (the old file stays until the new one is complete), append the records, or fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no rows)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>(%1 skipped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>imported %1: %2, %3 copied, %4 missing, %5 written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exported %1: %2, %3 copied, %4 missing, %5 written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>converted %1: %2, %3 copied, %4 missing, %5 written</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description file(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>category %1 %2 and %n categories beneath it: %3</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>category %1 %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[y/N]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would clear %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clear %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing was deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing was cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 belongs to delete and clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>category %1 asks before it removes anything, and there is no terminal to ask on; add --yes to %1 without asking, or --dry-run to see what would go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print an array of objects (isVisible true or false, tID a number)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  add NAME [--parent ID]  add a visible category (three levels at most); prints its id
  rename ID NAME          rename a category; its import path stays; prints ID
  copy ID                 add a top-level category with the name, path and view of ID
                          (no items, no sub-categories); prints the new id
  delete ID               delete the category, everything beneath it and their items;
                          prints how many items went
  clear ID                delete the category&apos;s own items (sub-categories keep theirs);
                          prints how many items went
delete and clear ask first on a terminal; without a terminal they need --yes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete, clear: do it without asking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete, clear: only say what would go; nothing is changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n hidden categories with %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows of the transit table</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures (%1)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description files (%1)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--verbose and --quiet exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only say what would be removed; nothing is changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name every category tree and every file removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print nothing but errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the report as one JSON object, with every tree and file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No item of any category is checked (see &apos;ferrowind-cli check&apos;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No item of category %1 is checked (see &apos;ferrowind-cli check&apos;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No category of these trees has items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n planned files exist (choose --if-exists overwrite, merge or ignore):</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>print only the written path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder; import the packages of a folder tree with: ferrowind-cli import-folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not text: it is no data package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --kind auto the file&apos;s header tells the layout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name the picture folder with --picture-dir DIR, or import without pictures with --no-pictures.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name the picture folders with --pictures images or --picture-dir DIR, or import without pictures with --no-pictures.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 packages cannot be imported; nothing was imported.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a file; import one package with: ferrowind-cli import %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No &quot;.csv&quot; file under %1 is taken by the options (--range, --prefix, --suffix).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print only the category id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>where each package&apos;s pictures are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print only the root category&apos;s id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot; of the table %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only these columns, in this order (the names of the table&apos;s columns)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the category&apos;s own rows of one item table in key order, every column or
those --columns names; a checked item shows ✓ in the column &quot;选择&quot;.</source>
        <translation>Lists the category&apos;s own rows of one item table in key order, every column or
those --columns names; a checked item shows ✓ in the column &quot;选择&quot;.</translation>
    </message>
    <message>
        <source>no database in %1; &apos;ferrowind-cli init&apos; makes one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no database at %1; &apos;ferrowind-cli init&apos; makes one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the package&apos;s layout; auto tells Taobao from Paipai by the header; taobao, taobao4 and taobao5 all mean a Taobao package, whose header tells 4.x from 5.x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The extension must be &quot;.csv&quot; in lower case: rename the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A data package&apos;s name ends in &quot;.csv&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ends in &quot;%2&quot;; data packages end in &quot;.csv&quot; in lower case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; </source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) not carried: Paipai has no colour pictures</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) not carried: the generic layout has no colour pictures</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>unfinished export file %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n unfinished export files (%1)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>A failed or interrupted import leaves its categories hidden with the rows it stored, and
rows in the 5.x transit table. cleanup lists and removes them: every hidden category tree
(with its rows in every item table and its import plan rows), unless a visible category
lies beneath it; then every row of the transit table; then the files of the picture store
and the description store that no remaining row names; then the temporary files that
killed exports left beside their packages. It prints what it removed, counted by kind,
and the space freed (--verbose names every tree and file). Nothing else is touched.
While an import runs (in any program on this application folder) it removes nothing
and fails.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>技术支持：请在 Ferrowind V 的问题反馈页面留言，并附上以上错误信息。</source>
        <translation>技术支持：请在 Ferrowind V 的问题反馈页面留言，并附上以上错误信息。</translation>
    </message>
    <message>
        <source>反馈时请说明您的操作步骤和所用数据包的来源，我们会尽快答复。</source>
        <translation>反馈时请说明您的操作步骤和所用数据包的来源，我们会尽快答复。</translation>
    </message>
    <message>
        <source>选择“是”：将退出程序，同时可查看该错误的相关解决方法；</source>
        <translation>选择“是”：将退出程序，同时可查看该错误的相关解决方法；</translation>
    </message>
    <message>
        <source>选择“否”：将退出程序。</source>
        <translation>选择“否”：将退出程序。</translation>
    </message>
    <message>
        <source>请尝试我们提供的解决方法处理一下，再重新打开软件，如果仍然无法运行，请联系我们协助解决！</source>
        <translation>请尝试我们提供的解决方法处理一下，再重新打开软件，如果仍然无法运行，请联系我们协助解决！</translation>
    </message>
    <message>
        <source>请重新打开软件，如果仍然出现该问题，请联系我们协助解决！</source>
        <translation>请重新打开软件，如果仍然出现该问题，请联系我们协助解决！</translation>
    </message>
    <message>
        <source>请重试该功能，如果仍然出现该问题，请联系我们协助解决！</source>
        <translation>请重试该功能，如果仍然出现该问题，请联系我们协助解决！</translation>
    </message>
    <message>
        <source>初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！</source>
        <translation>初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！</translation>
    </message>
    <message>
        <source>保存参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！</source>
        <translation>保存参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！</translation>
    </message>
    <message>
        <source>初始化参数失败，原因：</source>
        <translation>初始化参数失败，原因：</translation>
    </message>
    <message>
        <source>正在导入数据...</source>
        <translation>正在导入数据...</translation>
    </message>
    <message>
        <source>正在导出数据...</source>
        <translation>正在导出数据...</translation>
    </message>
    <message>
        <source>当前/总数：</source>
        <translation>当前/总数：</translation>
    </message>
    <message>
        <source>导入已取消</source>
        <translation>导入已取消</translation>
    </message>
    <message>
        <source>导出已取消</source>
        <translation>导出已取消</translation>
    </message>
    <message>
        <source>  --home DIR      the application folder: database, pictures, descriptions, settings
  --db CONNECTION the database: a SQLite file (PATH or &quot;Provider=SQLite;Data Source=PATH&quot;)
                  or a PostgreSQL server (&quot;Provider=PostgreSQL;Host=H;Port=P;Database=D;
                  User ID=U&quot; or postgresql://U@H:P/D); passwords come from ~/.pgpass or
                  $PGPASSWORD
  -h, --help      show this help
  -V, --version   print the version
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>see &apos;%1 --help&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>描述文件不在描述目录中或不存在：</source>
        <translation>描述文件不在描述目录中或不存在：</translation>
    </message>
    <message>
        <source>无法读取描述文件：</source>
        <translation>无法读取描述文件：</translation>
    </message>
    <message>
        <source>given with --home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>named by FERROWIND_HOME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program&apos;s own folder, which holds Data2.db (a portable installation)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the user&apos;s data folder (no --home, no FERROWIND_HOME, no Data2.db beside the program)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>given with --db</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>named by FERROWIND_DB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file Data2.db in the application folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接字符串中的端口号不正确：%1</source>
        <translation>连接字符串中的端口号不正确：%1</translation>
    </message>
    <message>
        <source>不支持的数据库类型：%1（可用的是 SQLite 和 PostgreSQL）</source>
        <translation>不支持的数据库类型：%1（可用的是 SQLite 和 PostgreSQL）</translation>
    </message>
    <message>
        <source>连接字符串没有指定数据库文件（Data Source=文件路径）</source>
        <translation>连接字符串没有指定数据库文件（Data Source=文件路径）</translation>
    </message>
    <message>
        <source>连接字符串为空</source>
        <translation>连接字符串为空</translation>
    </message>
    <message>
        <source>数据链接文件【%1】又指向另一个数据链接文件</source>
        <translation>数据链接文件【%1】又指向另一个数据链接文件</translation>
    </message>
    <message>
        <source>数据链接文件【%1】不存在或不是普通文件</source>
        <translation>数据链接文件【%1】不存在或不是普通文件</translation>
    </message>
    <message>
        <source>无法读取数据链接文件【%1】</source>
        <translation>无法读取数据链接文件【%1】</translation>
    </message>
    <message>
        <source>数据链接文件【%1】中没有连接字符串</source>
        <translation>数据链接文件【%1】中没有连接字符串</translation>
    </message>
    <message>
        <source>数据库操作失败（没有错误信息）</source>
        <translation>数据库操作失败（没有错误信息）</translation>
    </message>
    <message>
        <source>database is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connection string names no database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unable to open database file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unable to create database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driver not loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown table %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupported table kind %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建数据库失败，错误信息：</source>
        <translation>创建数据库失败，错误信息：</translation>
    </message>
    <message>
        <source>打开数据库失败，错误信息：</source>
        <translation>打开数据库失败，错误信息：</translation>
    </message>
    <message>
        <source>创建数据表格失败，错误信息：</source>
        <translation>创建数据表格失败，错误信息：</translation>
    </message>
    <message>
        <source>获取表格的数量跟实际的数量不一致</source>
        <translation>获取表格的数量跟实际的数量不一致</translation>
    </message>
    <message>
        <source>该记录已经不存在（ID %1）</source>
        <translation>该记录已经不存在（ID %1）</translation>
    </message>
    <message>
        <source>invalid regular expression %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分类名称不能为空...</source>
        <translation>分类名称不能为空...</translation>
    </message>
    <message>
        <source>很抱歉，只能添加两层子分类！</source>
        <translation>很抱歉，只能添加两层子分类！</translation>
    </message>
    <message>
        <source>全部分类</source>
        <translation>全部分类</translation>
    </message>
    <message>
        <source>当前CSV文件【%1】</source>
        <translation>当前CSV文件【%1】</translation>
    </message>
    <message>
        <source>错误信息：</source>
        <translation>错误信息：</translation>
    </message>
    <message>
        <source>“4.X系列的淘宝助理”</source>
        <translation>“4.X系列的淘宝助理”</translation>
    </message>
    <message>
        <source>“5.X系列的淘宝助理”</source>
        <translation>“5.X系列的淘宝助理”</translation>
    </message>
    <message>
        <source>“最新版本的拍拍助理”</source>
        <translation>“最新版本的拍拍助理”</translation>
    </message>
    <message>
        <source>当前CSV文件：</source>
        <translation>当前CSV文件：</translation>
    </message>
    <message>
        <source>软件无法识别，可能不是标准格式。</source>
        <translation>软件无法识别，可能不是标准格式。</translation>
    </message>
    <message>
        <source>请先导入%1转换为标准格式再使用本软件进行转换！</source>
        <translation>请先导入%1转换为标准格式再使用本软件进行转换！</translation>
    </message>
    <message>
        <source>不是淘宝助理格式，无法导入。</source>
        <translation>不是淘宝助理格式，无法导入。</translation>
    </message>
    <message>
        <source>请偿试使用拍拍助理格式导入！</source>
        <translation>请偿试使用拍拍助理格式导入！</translation>
    </message>
    <message>
        <source>不是拍拍助理格式，无法导入。</source>
        <translation>不是拍拍助理格式，无法导入。</translation>
    </message>
    <message>
        <source>请偿试使用淘宝助理格式导入！</source>
        <translation>请偿试使用淘宝助理格式导入！</translation>
    </message>
    <message>
        <source>不是淘宝助理或拍拍助理格式，无法导入。</source>
        <translation>不是淘宝助理或拍拍助理格式，无法导入。</translation>
    </message>
    <message>
        <source>是空文件，没有可以导入的数据。</source>
        <translation>是空文件，没有可以导入的数据。</translation>
    </message>
    <message>
        <source>出错行号：</source>
        <translation>出错行号：</translation>
    </message>
    <message>
        <source>字段数超过数据表的列数（第%1个字段）</source>
        <translation>字段数超过数据表的列数（第%1个字段）</translation>
    </message>
    <message>
        <source>导入失败，原因：</source>
        <translation>导入失败，原因：</translation>
    </message>
    <message>
        <source>导入成功！</source>
        <translation>导入成功！</translation>
    </message>
    <message>
        <source>当前没有CSV文件可导入，请先按上面的步骤操作，点击“查询导入文件”之后，表格里面有记录才可以导入！</source>
        <translation>当前没有CSV文件可导入，请先按上面的步骤操作，点击“查询导入文件”之后，表格里面有记录才可以导入！</translation>
    </message>
    <message>
        <source>请先选择已有的分类...</source>
        <translation>请先选择已有的分类...</translation>
    </message>
    <message>
        <source>当前导入文件不存在，无法导入，请选择CSV数据文件再导入！</source>
        <translation>当前导入文件不存在，无法导入，请选择CSV数据文件再导入！</translation>
    </message>
    <message>
        <source>当前导入不是CSV文件，无法导入，请选择CSV数据文件再导入！</source>
        <translation>当前导入不是CSV文件，无法导入，请选择CSV数据文件再导入！</translation>
    </message>
    <message>
        <source>当前导入图片目录不存在，请先选择正确的图片目录再导入数据！</source>
        <translation>当前导入图片目录不存在，请先选择正确的图片目录再导入数据！</translation>
    </message>
    <message>
        <source>分类【%1】保持原样，没有导入任何数据。</source>
        <translation>分类【%1】保持原样，没有导入任何数据。</translation>
    </message>
    <message>
        <source>已导入的部分数据无法删除：</source>
        <translation>已导入的部分数据无法删除：</translation>
    </message>
    <message>
        <source>正在导入文件(当前/总数：%1/%2):</source>
        <translation>正在导入文件(当前/总数：%1/%2):</translation>
    </message>
    <message>
        <source>查询导入文件失败，原因：</source>
        <translation>查询导入文件失败，原因：</translation>
    </message>
    <message>
        <source>请先选择导入目录！</source>
        <translation>请先选择导入目录！</translation>
    </message>
    <message>
        <source>导入目录不存在：</source>
        <translation>导入目录不存在：</translation>
    </message>
    <message>
        <source>目录不存在：%1</source>
        <translation>目录不存在：%1</translation>
    </message>
    <message>
        <source>淘宝助理4.X格式</source>
        <translation>淘宝助理4.X格式</translation>
    </message>
    <message>
        <source>淘宝助理5.X格式</source>
        <translation>淘宝助理5.X格式</translation>
    </message>
    <message>
        <source>拍拍助理格式</source>
        <translation>拍拍助理格式</translation>
    </message>
    <message>
        <source>通用格式</source>
        <translation>通用格式</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>空文件</source>
        <translation>空文件</translation>
    </message>
    <message>
        <source>UTF-8 文本，不是数据包</source>
        <translation>UTF-8 文本，不是数据包</translation>
    </message>
    <message>
        <source>不是标准格式</source>
        <translation>不是标准格式</translation>
    </message>
    <message>
        <source>格式不符</source>
        <translation>格式不符</translation>
    </message>
    <message>
        <source>图片目录不存在</source>
        <translation>图片目录不存在</translation>
    </message>
    <message>
        <source>an import is running (process %1); nothing was removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an import started meanwhile (process %1); the store files were left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files that could not be removed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择导出哪个分类...</source>
        <translation>请先选择导出哪个分类...</translation>
    </message>
    <message>
        <source>请先输入导出文件完整路径！</source>
        <translation>请先输入导出文件完整路径！</translation>
    </message>
    <message>
        <source>导出成功，是否打开查看导出文件？</source>
        <translation>导出成功，是否打开查看导出文件？</translation>
    </message>
    <message>
        <source>请先选择导出目录！</source>
        <translation>请先选择导出目录！</translation>
    </message>
    <message>
        <source>没有数据可以导出，请重新选择！</source>
        <translation>没有数据可以导出，请重新选择！</translation>
    </message>
    <message>
        <source>当前没有CSV文件可导出，请先按上面的步骤操作，点击“查询导出文件”之后，表格里面有记录才可以导出！</source>
        <translation>当前没有CSV文件可导出，请先按上面的步骤操作，点击“查询导出文件”之后，表格里面有记录才可以导出！</translation>
    </message>
    <message>
        <source>查询导出文件失败，原因：</source>
        <translation>查询导出文件失败，原因：</translation>
    </message>
    <message>
        <source>当前文件已经存在，导出将重写或者合并该文件！</source>
        <translation>当前文件已经存在，导出将重写或者合并该文件！</translation>
    </message>
    <message>
        <source>下载之前，建议将该文件转移到其它位置或者重命名该名件。</source>
        <translation>下载之前，建议将该文件转移到其它位置或者重命名该名件。</translation>
    </message>
    <message>
        <source>选择“是”：将重写已有文件，该文件原有内容将丢失。</source>
        <translation>选择“是”：将重写已有文件，该文件原有内容将丢失。</translation>
    </message>
    <message>
        <source>选择“否”：将合并已有文件，数据将会追加到该文件末尾。</source>
        <translation>选择“否”：将合并已有文件，数据将会追加到该文件末尾。</translation>
    </message>
    <message>
        <source>选择“取消”：暂时退出不下载。</source>
        <translation>选择“取消”：暂时退出不下载。</translation>
    </message>
    <message>
        <source>导出失败，原因：</source>
        <translation>导出失败，原因：</translation>
    </message>
    <message>
        <source>将要导出的文件：</source>
        <translation>将要导出的文件：</translation>
    </message>
    <message>
        <source>已经存在，导出时是否重写、合并还是忽略该文件？</source>
        <translation>已经存在，导出时是否重写、合并还是忽略该文件？</translation>
    </message>
    <message>
        <source>选择“全部”将对所有已存在的文件执行同样的操作。</source>
        <translation>选择“全部”将对所有已存在的文件执行同样的操作。</translation>
    </message>
    <message>
        <source>导出之前，建议将已存在的文件转移到其它位置或者重命名文件。</source>
        <translation>导出之前，建议将已存在的文件转移到其它位置或者重命名文件。</translation>
    </message>
    <message>
        <source>是否继续导出？</source>
        <translation>是否继续导出？</translation>
    </message>
    <message>
        <source>正在导出文件(当前/总数：%1/%2):</source>
        <translation>正在导出文件(当前/总数：%1/%2):</translation>
    </message>
    <message>
        <source>打开写入文件失败！</source>
        <translation>打开写入文件失败！</translation>
    </message>
    <message>
        <source>原因：</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>写入文件失败！</source>
        <translation>写入文件失败！</translation>
    </message>
    <message>
        <source>写入文件大小不符！</source>
        <translation>写入文件大小不符！</translation>
    </message>
    <message>
        <source>文件是一个符号链接，不会通过它写入</source>
        <translation>文件是一个符号链接，不会通过它写入</translation>
    </message>
    <message>
        <source>文件正由另一个导出写入</source>
        <translation>文件正由另一个导出写入</translation>
    </message>
    <message>
        <source>已经存在的文件【%1】不是%2的数据文件，不能把记录合并到它后面；文件没有改动。</source>
        <translation>已经存在的文件【%1】不是%2的数据文件，不能把记录合并到它后面；文件没有改动。</translation>
    </message>
    <message>
        <source>未知的导出格式：%1</source>
        <translation>未知的导出格式：%1</translation>
    </message>
    <message>
        <source>Opens the desktop program: the category tree, the items of a category, the import
and export dialogs. The command line is ferrowind-cli.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --screenshot FILE.png
                  save a picture of the main window as it opens, and quit
  --screenshot-dialogs DIR
                  save pictures of the dialogs into DIR, and quit
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--db also takes a data link file, &quot;FILE NAME=PATH.udl&quot;; without --db the database is
the one $FERROWIND_DB names, else Data2.db in the application folder.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建目录失败【%1】，原因：</source>
        <translation>创建目录失败【%1】，原因：</translation>
    </message>
    <message>
        <source>当前：%1（已读取文件的 %2%）</source>
        <translation>当前：%1（已读取文件的 %2%）</translation>
    </message>
    <message>
        <source>当前导入文件不存在：</source>
        <translation>当前导入文件不存在：</translation>
    </message>
    <message>
        <source>当前导入不是CSV文件：</source>
        <translation>当前导入不是CSV文件：</translation>
    </message>
    <message>
        <source>当前导入图片目录不存在：</source>
        <translation>当前导入图片目录不存在：</translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>文件在导出期间被另一个程序替换或删除</source>
        <translation>文件在导出期间被另一个程序替换或删除</translation>
    </message>
</context>
</TS>
