<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Cli</name>
    <message>
        <source>category %1 does not exist (see &apos;ferrowind-cli categories&apos;)</source>
        <translation>分类 %1 不存在（见 &apos;ferrowind-cli categories&apos;）</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n 件商品</numerusform>
        </translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>unknown action &quot;%1&quot; (add, rename, copy, delete, clear)</source>
        <translation>未知的操作“%1”（add、rename、copy、delete、clear）</translation>
    </message>
    <message>
        <source>--parent belongs to add</source>
        <translation>--parent 只用于 add</translation>
    </message>
    <message>
        <source>add takes one NAME</source>
        <translation>add 需要一个名称 NAME</translation>
    </message>
    <message>
        <source>rename takes ID and NAME</source>
        <translation>rename 需要 ID 和名称 NAME</translation>
    </message>
    <message>
        <source>%1 takes one ID</source>
        <translation>%1 需要一个 ID</translation>
    </message>
    <message>
        <source>category id</source>
        <translation>分类编号</translation>
    </message>
    <message numerus="yes">
        <source>deleted category %1 and %n categories beneath it: %2 removed</source>
        <translation>
            <numerusform>已删除分类 %1 及其下 %n 个分类：删除了 %2</numerusform>
        </translation>
    </message>
    <message>
        <source>deleted category %1: %2 removed</source>
        <translation>已删除分类 %1：删除了 %2</translation>
    </message>
    <message>
        <source>cleared category %1: %2 removed</source>
        <translation>已清空分类 %1：删除了 %2</translation>
    </message>
    <message>
        <source>list the category tree</source>
        <translation>列出分类树</translation>
    </message>
    <message>
        <source>Lists the visible categories as a tree in creation order: cID, pID, cName,
cImPath, tID, isVisible. Hidden categories are those of imports that did not
finish.</source>
        <translation>按创建顺序以树的形式列出可见的分类：cID、pID、cName、cImPath、tID、
isVisible。隐藏的分类是未完成的导入留下的。</translation>
    </message>
    <message>
        <source>list hidden categories too</source>
        <translation>也列出隐藏的分类</translation>
    </message>
    <message>
        <source>add, rename, copy, delete or clear a category</source>
        <translation>添加、重命名、复制、删除或清空一个分类</translation>
    </message>
    <message>
        <source>add: the parent category</source>
        <translation>add：上层分类</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n 字节</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>hidden category %1 %2 and %3 beneath it (%4): %5</source>
        <translation>隐藏的分类 %1 %2 及其下 %3 个分类（%4）：%5</translation>
    </message>
    <message>
        <source>hidden category %1 %2 (%3): %4</source>
        <translation>隐藏的分类 %1 %2（%3）：%4</translation>
    </message>
    <message>
        <source>would remove %1</source>
        <translation>将删除 %1</translation>
    </message>
    <message>
        <source>removed %1</source>
        <translation>已删除 %1</translation>
    </message>
    <message>
        <source>kept hidden category %1: a visible category lies beneath it</source>
        <translation>保留隐藏的分类 %1：其下有可见的分类</translation>
    </message>
    <message>
        <source>nothing to clean up</source>
        <translation>没有需要清理的内容</translation>
    </message>
    <message>
        <source>would remove %1; %2 would be freed</source>
        <translation>将删除 %1；将释放 %2</translation>
    </message>
    <message>
        <source>removed %1; %2 freed</source>
        <translation>已删除 %1；释放了 %2</translation>
    </message>
    <message>
        <source>remove what unfinished imports left: hidden categories, transit rows, unused files</source>
        <translation>删除未完成的导入留下的内容：隐藏的分类、中转表的记录、无用的文件</translation>
    </message>
    <message>
        <source>%1 is required</source>
        <translation>必须给出 %1</translation>
    </message>
    <message>
        <source>file exists: %1 (choose --if-exists overwrite, merge or ignore)</source>
        <translation>文件已存在：%1（请选择 --if-exists overwrite、merge 或 ignore）</translation>
    </message>
    <message>
        <source>file exists: %1 (choose --if-exists overwrite or merge)</source>
        <translation>文件已存在：%1（请选择 --if-exists overwrite 或 merge）</translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>category %1 is listed already</source>
        <translation>分类 %1 已经列出</translation>
    </message>
    <message>
        <source>category %1 lies inside a listed category; left out</source>
        <translation>分类 %1 在已列出的分类之下，不再单独导出</translation>
    </message>
    <message>
        <source>category %1 takes the place of the listed categories inside it</source>
        <translation>分类 %1 包含已列出的分类，取代它们</translation>
    </message>
    <message>
        <source>generic format: each description as an HTML file beside the package</source>
        <translation>通用格式：每个描述另存为数据包旁的 HTML 文件</translation>
    </message>
    <message>
        <source>print the plan and stop (the plan is kept in the database, as the export dialog keeps it)</source>
        <translation>输出计划后停止（计划保存在数据库中，与导出对话框相同）</translation>
    </message>
    <message>
        <source>the package&apos;s layout (required)</source>
        <translation>数据包的格式（必须给出）</translation>
    </message>
    <message>
        <source>the category whose own items are written, or all: every visible category (required)</source>
        <translation>导出其自身商品的分类，或 all：所有可见的分类（必须给出）</translation>
    </message>
    <message>
        <source>only checked items</source>
        <translation>只导出勾选的商品</translation>
    </message>
    <message>
        <source>where the pictures go (Paipai always uses same)</source>
        <translation>图片放在哪里（拍拍格式总是 same）</translation>
    </message>
    <message>
        <source>print the written path and the counts as one JSON object</source>
        <translation>以一个 JSON 对象输出写入的路径和计数</translation>
    </message>
    <message>
        <source>the packages&apos; layout (required)</source>
        <translation>数据包的格式（必须给出）</translation>
    </message>
    <message>
        <source>the tops of the trees to write, in this order (required)</source>
        <translation>要导出的分类树的顶层分类，按此顺序（必须给出）</translation>
    </message>
    <message>
        <source>put before the name of the folder that holds a category&apos;s sub-categories</source>
        <translation>加在存放分类的子分类的目录名前</translation>
    </message>
    <message>
        <source>put after it (without prefix and suffix, with same pictures: _子目录)</source>
        <translation>加在该目录名后（没有前缀和后缀、图片为 same 时：_子目录）</translation>
    </message>
    <message>
        <source>all: the listed categories and everything below; main: only the listed ones; sub: only what lies below them</source>
        <translation>all：列出的分类及其下所有分类；main：只导出列出的分类；sub：只导出其下的分类</translation>
    </message>
    <message>
        <source>where each package&apos;s pictures go (Paipai always uses same)</source>
        <translation>每个数据包的图片放在哪里（拍拍格式总是 same）</translation>
    </message>
    <message>
        <source>print the plan as a JSON array (with --plan-only), or the counts and the plan as one JSON object</source>
        <translation>以 JSON 数组输出计划（与 --plan-only 一起），或以一个 JSON 对象输出计数和计划</translation>
    </message>
    <message>
        <source>write the items of one category (or of all) as one data package</source>
        <translation>将一个分类（或所有分类）的商品导出为一个数据包</translation>
    </message>
    <message>
        <source>Writes the category&apos;s own items (not those of its sub-categories) as one package, with
pictures and description files, and prints the CSV path, then one line of counts. FILE
gets &quot;.csv&quot; appended unless it ends in &quot;.csv&quot;. A category with no rows in the format&apos;s
table yet gets copies of its generic rows first. Nothing to write creates nothing.</source>
        <translation>将分类自身的商品（不含子分类的商品）连同图片和描述文件导出为一个数据包，先输出
CSV 文件的路径，再输出一行计数。FILE 不以“.csv”结尾时会加上“.csv”。该格式的表中
还没有记录的分类，会先复制其通用格式的记录。没有可导出的内容时不会创建任何东西。</translation>
    </message>
    <message>
        <source>write one package per category of category trees into a folder tree</source>
        <translation>将分类树的每个分类导出为目录树中的一个数据包</translation>
    </message>
    <message>
        <source>Plans one package per category of the trees under DIR, prints the plan and writes it; then
one line of counts. Each listed category becomes DIR/name.csv; the sub-categories of every
category go into P+name+S/ beside its file (name_子目录/ without prefix and suffix when the
pictures go into the folder named like the file), never into a picture folder. A category
gets a file only when it has generic items. A file that fails stops the run; the files
written before it stay.</source>
        <translation>在 DIR 下为分类树的每个分类计划一个数据包，输出计划并逐个写入，然后输出一行计数。
每个列出的分类成为 DIR/名称.csv；每个分类的子分类放在其文件旁边的 P+名称+S/ 中
（没有前缀和后缀且图片放在与文件同名的目录时为 名称_子目录/），从不放进图片目录。
只有含通用格式商品的分类才生成文件。某个文件失败时停止，之前写好的文件保留。</translation>
    </message>
    <message>
        <source>The new category stays hidden with what was stored; &apos;ferrowind-cli cleanup&apos; removes it.</source>
        <translation>新分类连同已存入的数据保持隐藏；&apos;ferrowind-cli cleanup&apos; 可以删除它。</translation>
    </message>
    <message>
        <source>The categories of this run stay hidden with what was stored; &apos;ferrowind-cli cleanup&apos; removes them, and importing the folder again takes them over.</source>
        <translation>本次导入的分类连同已存入的数据保持隐藏；&apos;ferrowind-cli cleanup&apos; 可以删除它们，再次导入该目录会接管它们。</translation>
    </message>
    <message>
        <source>import into a new category named after the folder (the default)</source>
        <translation>导入到以目录命名的新分类（默认）</translation>
    </message>
    <message>
        <source>import into a new category named after the file (the default)</source>
        <translation>导入到以文件命名的新分类（默认）</translation>
    </message>
    <message>
        <source>import into the existing category ID instead; it takes the folder&apos;s path</source>
        <translation>改为导入到已有的分类 ID；该分类记下目录的路径</translation>
    </message>
    <message>
        <source>import into the existing category ID instead; it takes the file&apos;s path</source>
        <translation>改为导入到已有的分类 ID；该分类记下文件的路径</translation>
    </message>
    <message>
        <source>with --into: the category takes the folder&apos;s name too</source>
        <translation>与 --into 一起：该分类也改用目录的名称</translation>
    </message>
    <message>
        <source>with --into: the category takes the file&apos;s name too</source>
        <translation>与 --into 一起：该分类也改用文件的名称</translation>
    </message>
    <message>
        <source>--new and --into exclude each other</source>
        <translation>--new 和 --into 不能同时使用</translation>
    </message>
    <message>
        <source>--rename goes with --into</source>
        <translation>--rename 需与 --into 一起使用</translation>
    </message>
    <message>
        <source>The file is UTF-16 big-endian text; data packages are UTF-16 (little-endian, with a byte-order mark), as the assistants write them.</source>
        <translation>该文件是 UTF-16 大端序文本；数据包是助理软件写出的 UTF-16（小端序，带字节顺序标记）文本。</translation>
    </message>
    <message>
        <source>The file is UTF-8 text; data packages are UTF-16 (little-endian, with a byte-order mark), as the assistants write them. Save it as UTF-16 (&quot;Unicode&quot;) with TABs between the cells.</source>
        <translation>该文件是 UTF-8 文本；数据包是助理软件写出的 UTF-16（小端序，带字节顺序标记）文本。请将它另存为 UTF-16（“Unicode”）文本，单元格之间用制表符分隔。</translation>
    </message>
    <message>
        <source>the output file is the input file itself: %1</source>
        <translation>输出文件就是输入文件本身：%1</translation>
    </message>
    <message>
        <source>the category %1 of the conversion could not be removed: %2</source>
        <translation>无法删除转换用的分类 %1：%2</translation>
    </message>
    <message>
        <source>where the package&apos;s pictures are</source>
        <translation>数据包的图片在哪里</translation>
    </message>
    <message>
        <source>same when that folder exists, else images</source>
        <translation>该目录存在时为 same，否则为 images</translation>
    </message>
    <message>
        <source>print the category id and the counts as one JSON object</source>
        <translation>以一个 JSON 对象输出分类编号和计数</translation>
    </message>
    <message>
        <source>take only sub-folders whose name starts with P (dropped from the category name)</source>
        <translation>只取名称以 P 开头的子目录（分类名称中去掉 P）</translation>
    </message>
    <message>
        <source>take only sub-folders whose name ends with S (dropped from the category name)</source>
        <translation>只取名称以 S 结尾的子目录（分类名称中去掉 S）</translation>
    </message>
    <message>
        <source>all: every package; main: only those in DIR itself; sub: only those below it</source>
        <translation>all：所有数据包；main：只取 DIR 本身中的；sub：只取其下子目录中的</translation>
    </message>
    <message>
        <source>print the plan the run would make and stop: nothing is written, no category, no plan row, no folder</source>
        <translation>输出将要执行的计划后停止：不写入任何东西，不创建分类、计划记录或目录</translation>
    </message>
    <message>
        <source>print the plan as a JSON array (with --plan-only), or the root category, the counts and the plan as one JSON object</source>
        <translation>以 JSON 数组输出计划（与 --plan-only 一起），或以一个 JSON 对象输出根分类、计数和计划</translation>
    </message>
    <message>
        <source>the layout of OUT.csv (required)</source>
        <translation>OUT.csv 的格式（必须给出）</translation>
    </message>
    <message>
        <source>where the pictures of OUT.csv go</source>
        <translation>OUT.csv 的图片放在哪里</translation>
    </message>
    <message>
        <source>keep the category the conversion makes (by default it is removed again with its items)</source>
        <translation>保留转换时创建的分类（默认会连同其商品再删除）</translation>
    </message>
    <message>
        <source>import one package into a new or existing category</source>
        <translation>将一个数据包导入到新的或已有的分类</translation>
    </message>
    <message>
        <source>import a folder tree of packages, sub-folders as sub-categories</source>
        <translation>导入整个目录树的数据包，子目录成为子分类</translation>
    </message>
    <message>
        <source>Scans DIR into the import plan, prints the plan and imports it file by file; then prints
the root category&apos;s id and one line of counts. Every &quot;.csv&quot; file becomes a category named
after it, a sub-folder P+name+S the sub-category name; a package N.csv and a sub-folder
P+N+S beside it share the category N. The categories stay hidden until the whole plan is
imported. Importing the folder again takes over the hidden categories of a run that did
not finish.</source>
        <translation>将 DIR 扫描为导入计划，先输出根分类的编号和计划，再逐个文件导入，最后输出一行计数。
每个“.csv”文件成为以其命名的分类，子目录 P+名称+S 成为子分类“名称”；数据包 N.csv 与
旁边的子目录 P+N+S 共用分类 N。整个计划导入完之前分类保持隐藏。再次导入该目录会接管
未完成的导入留下的隐藏分类。</translation>
    </message>
    <message>
        <source>convert one package into another layout in one step</source>
        <translation>一步将一个数据包转换为另一种格式</translation>
    </message>
    <message>
        <source>Imports IN.csv (with its pictures when their folder is there) into a new category, exports
that category as OUT.csv in the chosen layout with pictures and description files, and
removes the category again, so the database stays as it was (--keep keeps it). Prints the
written path, then one line of counts (those of OUT.csv). The pictures and descriptions it
took into the stores stay until &apos;ferrowind-cli cleanup&apos;.</source>
        <translation>将 IN.csv（图片目录存在时连同图片）导入到一个新分类，再将该分类连同图片和描述文件
以选定的格式导出为 OUT.csv，然后删除该分类，数据库保持原样（--keep 保留它）。先输出
写入的路径，再输出一行计数（OUT.csv 的计数）。存入图片库和描述库的图片和描述保留到
&apos;ferrowind-cli cleanup&apos;。</translation>
    </message>
    <message>
        <source>application folder: %1 (%2)</source>
        <translation>应用程序目录：%1（%2）</translation>
    </message>
    <message>
        <source>database: %1 (%2)</source>
        <translation>数据库：%1（%2）</translation>
    </message>
    <message>
        <source>create or complete the database and read the settings</source>
        <translation>创建或补全数据库并读取设置</translation>
    </message>
    <message>
        <source>Makes the application folder and the database when they are missing,
adds any missing table, and reads the settings. Prints the folder in
use, why it is that one, and the database (its path, or the server&apos;s
connection without password) and why it is that one. Other commands do
the same on their first use; init only does nothing else.</source>
        <translation>应用程序目录和数据库不存在时创建它们，补上缺少的表，并读取设置。输出所用的目录
及其缘由，以及所用的数据库（其路径，或不含密码的服务器连接）及其缘由。其他命令在
首次使用时也会这样做；init 只做这些。</translation>
    </message>
    <message>
        <source>item id</source>
        <translation>商品编号</translation>
    </message>
    <message>
        <source>no item with bID %1 (see &apos;ferrowind-cli items CATEGORY_ID&apos;)</source>
        <translation>没有 bID 为 %1 的商品（见 &apos;ferrowind-cli items CATEGORY_ID&apos;）</translation>
    </message>
    <message>
        <source>unknown view &quot;%1&quot; (generic, taobao4, paipai)</source>
        <translation>未知的视图“%1”（generic、taobao4、paipai）</translation>
    </message>
    <message>
        <source>; did you mean %1?</source>
        <translation>；是否要用 %1？</translation>
    </message>
    <message>
        <source>Acts on the items with these ids (bID) in the generic, Taobao, Paipai and Youa tables
at once, all or nothing; prints the ids.</source>
        <translation>同时作用于通用、淘宝、拍拍和有啊表中这些编号（bID）的商品，要么全部完成，
要么什么都不做；输出这些编号。</translation>
    </message>
    <message>
        <source>list a category&apos;s items, every column</source>
        <translation>列出分类的商品及其所有列</translation>
    </message>
    <message>
        <source>the item table (taobao5 is the transit table of unfinished 5.x imports)</source>
        <translation>商品表（taobao5 是未完成的5.X导入的中转表）</translation>
    </message>
    <message>
        <source>print an array of objects keyed by column name</source>
        <translation>输出以列名为键的对象数组</translation>
    </message>
    <message>
        <source>show a category in the generic, taobao4 or paipai view</source>
        <translation>以通用、淘宝4.X或拍拍视图显示分类</translation>
    </message>
    <message>
        <source>What the main window&apos;s browse actions do: the category&apos;s generic rows that the view&apos;s
table does not hold yet are copied into it (with the format&apos;s value codes); then the rows
are listed as items does. VIEW is generic, taobao4 or paipai.</source>
        <translation>与主窗口的浏览操作相同：视图的表中还没有的通用格式记录先复制进去（换成该格式的
取值代码），然后像 items 一样列出记录。VIEW 为 generic、taobao4 或 paipai。</translation>
    </message>
    <message>
        <source>check items</source>
        <translation>勾选商品</translation>
    </message>
    <message>
        <source>uncheck items</source>
        <translation>取消勾选商品</translation>
    </message>
    <message>
        <source>invert the check mark of items</source>
        <translation>反向勾选商品</translation>
    </message>
    <message>
        <source>uncheck every item of one category</source>
        <translation>取消勾选一个分类的所有商品</translation>
    </message>
    <message>
        <source>Clears the check marks of the category&apos;s own items (not those of its
sub-categories); prints the id.</source>
        <translation>取消勾选分类自身的商品（不含子分类的商品）；输出该编号。</translation>
    </message>
    <message>
        <source>delete items</source>
        <translation>删除商品</translation>
    </message>
    <message>
        <source>Deletes the items with these ids (bID) from all four item tables, all or
nothing; prints the ids.</source>
        <translation>从四个商品表中删除这些编号（bID）的商品，要么全部完成，要么什么都不做；
输出这些编号。</translation>
    </message>
    <message>
        <source>taobao4 or taobao5</source>
        <translation>taobao4 或 taobao5</translation>
    </message>
    <message>
        <source>unknown value &quot;%1&quot; for %2 (%3)</source>
        <translation>%2 的值“%1”未知（%3）</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>显示此帮助</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>example:</source>
        <translation>示例：</translation>
    </message>
    <message>
        <source>%1 must be a number: %2</source>
        <translation>%1 必须是数字：%2</translation>
    </message>
    <message>
        <source>%1 out of range: %2</source>
        <translation>%1 超出范围：%2</translation>
    </message>
    <message>
        <source>when stderr is not a terminal, print a progress line every few seconds (on a terminal the bar is always drawn)</source>
        <translation>标准错误输出不是终端时，每隔几秒输出一行进度（在终端上总是显示进度条）</translation>
    </message>
    <message>
        <source>Imports the data packages of the shop assistants into a local database under a tree
of categories, and exports chosen items as packages of another assistant.</source>
        <translation>将店铺助理软件的数据包导入本地数据库的分类树中，并将选定的商品导出为另一种助理
软件的数据包。</translation>
    </message>
    <message>
        <source>global options:</source>
        <translation>全局选项：</translation>
    </message>
    <message>
        <source>commands, in the order of the work:</source>
        <translation>命令（按工作顺序）：</translation>
    </message>
    <message>
        <source>application folder: %1
  (%2)</source>
        <translation>应用程序目录：%1
  （%2）</translation>
    </message>
    <message>
        <source>The folder is the first of: --home DIR, $FERROWIND_HOME, the program&apos;s own folder when
it holds a Data2.db, the user&apos;s data folder (%1).</source>
        <translation>该目录依次取：--home DIR、$FERROWIND_HOME、含有 Data2.db 时程序自身的目录、
用户的数据目录（%1）。</translation>
    </message>
    <message>
        <source>database: %1
  (%2)</source>
        <translation>数据库：%1
  （%2）</translation>
    </message>
    <message>
        <source>The database is the first of: --db CONNECTION, $FERROWIND_DB, Data2.db in the application
folder.</source>
        <translation>数据库依次取：--db CONNECTION、$FERROWIND_DB、应用程序目录中的 Data2.db。</translation>
    </message>
    <message>
        <source>&apos;%1 COMMAND --help&apos; shows a command&apos;s options and an example.</source>
        <translation>&apos;%1 COMMAND --help&apos; 显示命令的选项和示例。</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>未知的命令“%1”</translation>
    </message>
    <message>
        <source>show the help of the program or of one command</source>
        <translation>显示程序或某个命令的帮助</translation>
    </message>
    <message>
        <source>missing COMMAND</source>
        <translation>缺少命令 COMMAND</translation>
    </message>
    <message>
        <source>%1: the folder named like the package (same), the folder &quot;images&quot; beside it (images), or no pictures (none)</source>
        <translation>%1：与数据包同名的目录（same）、旁边名为“images”的目录（images），或不要图片（none）</translation>
    </message>
    <message>
        <source>one folder for the pictures instead</source>
        <translation>改用一个指定的图片目录</translation>
    </message>
    <message>
        <source>the same as --pictures none</source>
        <translation>与 --pictures none 相同</translation>
    </message>
    <message>
        <source>--pictures, --picture-dir and --no-pictures exclude each other</source>
        <translation>--pictures、--picture-dir 和 --no-pictures 不能同时使用</translation>
    </message>
    <message>
        <source>what happens to every planned file that exists: rewrite it, append the records, leave it, or refuse to start</source>
        <translation>每个已存在的计划文件如何处理：重写、追加记录、保留不动，或拒绝开始</translation>
    </message>
    <message>
        <source>what happens when the file exists: rewrite it (the old file stays until the new one is complete), append the records, or fail</source>
        <translation>文件已存在时如何处理：重写（新文件写完前旧文件保持不变）、追加记录，或失败</translation>
    </message>
    <message>
        <source>(no rows)</source>
        <translation>（没有记录）</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>(%1 skipped)</source>
        <translation>（跳过 %1 个）</translation>
    </message>
    <message>
        <source>imported %1: %2, %3 copied, %4 missing, %5 written</source>
        <translation>已导入 %1：%2，复制了 %3，缺少 %4，写入了 %5</translation>
    </message>
    <message>
        <source>exported %1: %2, %3 copied, %4 missing, %5 written</source>
        <translation>已导出 %1：%2，复制了 %3，缺少 %4，写入了 %5</translation>
    </message>
    <message>
        <source>converted %1: %2, %3 copied, %4 missing, %5 written</source>
        <translation>已转换 %1：%2，复制了 %3，缺少 %4，写入了 %5</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation>
            <numerusform>%n 张图片</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description file(s)</source>
        <translation>
            <numerusform>%n 个描述文件</numerusform>
        </translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message numerus="yes">
        <source>category %1 %2 and %n categories beneath it: %3</source>
        <translation>
            <numerusform>分类 %1 %2 及其下 %n 个分类：%3</numerusform>
        </translation>
    </message>
    <message>
        <source>category %1 %2: %3</source>
        <translation>分类 %1 %2：%3</translation>
    </message>
    <message>
        <source>[y/N]</source>
        <translation>[是(y)/否(N)]</translation>
    </message>
    <message>
        <source>y</source>
        <translation>是</translation>
    </message>
    <message>
        <source>would delete %1</source>
        <translation>将删除%1</translation>
    </message>
    <message>
        <source>would clear %1</source>
        <translation>将清空%1</translation>
    </message>
    <message>
        <source>delete %1?</source>
        <translation>删除%1？</translation>
    </message>
    <message>
        <source>clear %1?</source>
        <translation>清空%1？</translation>
    </message>
    <message>
        <source>nothing was deleted</source>
        <translation>没有删除任何东西</translation>
    </message>
    <message>
        <source>nothing was cleared</source>
        <translation>没有清空任何东西</translation>
    </message>
    <message>
        <source>%1 belongs to delete and clear</source>
        <translation>%1 只用于 delete 和 clear</translation>
    </message>
    <message>
        <source>category %1 asks before it removes anything, and there is no terminal to ask on; add --yes to %1 without asking, or --dry-run to see what would go</source>
        <translation>category %1 删除之前要先询问，但没有可以询问的终端；加上 --yes 可不经询问直接执行 %1，加上 --dry-run 可查看将删除的内容</translation>
    </message>
    <message>
        <source>print an array of objects (isVisible true or false, tID a number)</source>
        <translation>输出对象数组（isVisible 为 true 或 false，tID 为数字）</translation>
    </message>
    <message>
        <source>delete, clear: do it without asking</source>
        <translation>delete、clear：不经询问直接执行</translation>
    </message>
    <message>
        <source>delete, clear: only say what would go; nothing is changed</source>
        <translation>delete、clear：只说明将删除什么，不做任何改动</translation>
    </message>
    <message numerus="yes">
        <source>%n hidden categories with %1</source>
        <translation>
            <numerusform>%n 个隐藏的分类（含 %1）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows of the transit table</source>
        <translation>
            <numerusform>中转表的 %n 条记录</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures (%1)</source>
        <translation>
            <numerusform>%n 张图片（%1）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description files (%1)</source>
        <translation>
            <numerusform>%n 个描述文件（%1）</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>--verbose and --quiet exclude each other</source>
        <translation>--verbose 和 --quiet 不能同时使用</translation>
    </message>
    <message>
        <source>only say what would be removed; nothing is changed</source>
        <translation>只说明将删除什么，不做任何改动</translation>
    </message>
    <message>
        <source>name every category tree and every file removed</source>
        <translation>列出删除的每个分类树和每个文件</translation>
    </message>
    <message>
        <source>print nothing but errors</source>
        <translation>只输出错误</translation>
    </message>
    <message>
        <source>print the report as one JSON object, with every tree and file</source>
        <translation>以一个 JSON 对象输出报告，含每个分类树和文件</translation>
    </message>
    <message>
        <source>No item of any category is checked (see &apos;ferrowind-cli check&apos;).</source>
        <translation>所有分类中都没有勾选的商品（见 &apos;ferrowind-cli check&apos;）。</translation>
    </message>
    <message>
        <source>No item of category %1 is checked (see &apos;ferrowind-cli check&apos;).</source>
        <translation>分类 %1 中没有勾选的商品（见 &apos;ferrowind-cli check&apos;）。</translation>
    </message>
    <message>
        <source>No category of these trees has items.</source>
        <translation>这些分类树中没有含商品的分类。</translation>
    </message>
    <message numerus="yes">
        <source>%n planned files exist (choose --if-exists overwrite, merge or ignore):</source>
        <translation>
            <numerusform>%n 个计划中的文件已存在（请选择 --if-exists overwrite、merge 或 ignore）：</numerusform>
        </translation>
    </message>
    <message>
        <source>print only the written path</source>
        <translation>只输出写入的路径</translation>
    </message>
    <message>
        <source>%1 is a folder; import the packages of a folder tree with: ferrowind-cli import-folder %1</source>
        <translation>%1 是一个目录；要导入目录树中的数据包，请用：ferrowind-cli import-folder %1</translation>
    </message>
    <message>
        <source>The file is not text: it is no data package.</source>
        <translation>该文件不是文本，不是数据包。</translation>
    </message>
    <message>
        <source>With --kind auto the file&apos;s header tells the layout.</source>
        <translation>使用 --kind auto 时，由文件的表头判断格式。</translation>
    </message>
    <message>
        <source>Name the picture folder with --picture-dir DIR, or import without pictures with --no-pictures.</source>
        <translation>请用 --picture-dir DIR 指定图片目录，或用 --no-pictures 不导入图片。</translation>
    </message>
    <message>
        <source>Name the picture folders with --pictures images or --picture-dir DIR, or import without pictures with --no-pictures.</source>
        <translation>请用 --pictures images 或 --picture-dir DIR 指定图片目录，或用 --no-pictures 不导入图片。</translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 packages cannot be imported; nothing was imported.</source>
        <translation>
            <numerusform>%1 个数据包中有 %n 个无法导入；没有导入任何数据。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a file; import one package with: ferrowind-cli import %1</source>
        <translation>%1 是一个文件；要导入单个数据包，请用：ferrowind-cli import %1</translation>
    </message>
    <message>
        <source>No &quot;.csv&quot; file under %1 is taken by the options (--range, --prefix, --suffix).</source>
        <translation>按这些选项（--range、--prefix、--suffix），%1 下没有可取的“.csv”文件。</translation>
    </message>
    <message>
        <source>print only the category id</source>
        <translation>只输出分类编号</translation>
    </message>
    <message>
        <source>where each package&apos;s pictures are</source>
        <translation>每个数据包的图片在哪里</translation>
    </message>
    <message>
        <source>print only the root category&apos;s id</source>
        <translation>只输出根分类的编号</translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot; of the table %2</source>
        <translation>表 %2 没有列“%1”</translation>
    </message>
    <message>
        <source>only these columns, in this order (the names of the table&apos;s columns)</source>
        <translation>只显示这些列，按此顺序（表的列名）</translation>
    </message>
    <message>
        <source>Lists the category&apos;s own rows of one item table in key order, every column or
those --columns names; a checked item shows ✓ in the column &quot;选择&quot;.</source>
        <translation>按键的顺序列出分类自身在一个商品表中的记录，显示所有列或 --columns 指定的列；
勾选的商品在“选择”列中显示 ✓。</translation>
    </message>
    <message>
        <source>no database in %1; &apos;ferrowind-cli init&apos; makes one</source>
        <translation>%1 中没有数据库；&apos;ferrowind-cli init&apos; 可以创建一个</translation>
    </message>
    <message>
        <source>no database at %1; &apos;ferrowind-cli init&apos; makes one</source>
        <translation>%1 处没有数据库；&apos;ferrowind-cli init&apos; 可以创建一个</translation>
    </message>
    <message>
        <source>the package&apos;s layout; auto tells Taobao from Paipai by the header; taobao, taobao4 and taobao5 all mean a Taobao package, whose header tells 4.x from 5.x</source>
        <translation>数据包的格式；auto 由表头区分淘宝和拍拍；taobao、taobao4 和 taobao5 都表示淘宝数据包，由其表头区分4.X和5.X</translation>
    </message>
    <message>
        <source>The extension must be &quot;.csv&quot; in lower case: rename the file.</source>
        <translation>扩展名必须是小写的“.csv”，请重命名该文件。</translation>
    </message>
    <message>
        <source>A data package&apos;s name ends in &quot;.csv&quot;.</source>
        <translation>数据包的名称以“.csv”结尾。</translation>
    </message>
    <message>
        <source>%1 ends in &quot;%2&quot;; data packages end in &quot;.csv&quot; in lower case</source>
        <translation>%1 以“%2”结尾；数据包以小写的“.csv”结尾</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) not carried: Paipai has no colour pictures</source>
        <translation>
            <numerusform>%n 张图片未带上：拍拍格式没有颜色图片</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) not carried: the generic layout has no colour pictures</source>
        <translation>
            <numerusform>%n 张图片未带上：通用格式没有颜色图片</numerusform>
        </translation>
    </message>
    <message>
        <source>unfinished export file %1 (%2)</source>
        <translation>未完成的导出文件 %1（%2）</translation>
    </message>
    <message numerus="yes">
        <source>%n unfinished export files (%1)</source>
        <translation>
            <numerusform>%n 个未完成的导出文件（%1）</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (default: %2)</source>
        <translation>%1（默认：%2）</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>import, keep and export the data packages of the shop assistants</source>
        <translation>导入、管理并导出店铺助理软件的数据包</translation>
    </message>
    <message>
        <source>SYNOPSIS</source>
        <translation>用法</translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Exit status: 0 when the work is done, 1 when it failed, 2 for a usage error (nothing is created then), 130 when Ctrl-C or SIGTERM stopped it.</source>
        <translation>退出状态：工作完成时为 0，失败时为 1，用法错误时为 2（此时不创建任何东西），被 Ctrl-C 或 SIGTERM 中止时为 130。</translation>
    </message>
    <message>
        <source>GLOBAL OPTIONS</source>
        <translation>全局选项</translation>
    </message>
    <message>
        <source>COMMANDS</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>ENVIRONMENT</source>
        <translation>环境变量</translation>
    </message>
    <message>
        <source>the application folder when --home is not given</source>
        <translation>未给出 --home 时的应用程序目录</translation>
    </message>
    <message>
        <source>the database when --db is not given</source>
        <translation>未给出 --db 时的数据库</translation>
    </message>
    <message>
        <source>where the user&apos;s data folder lies (default ~/.local/share); the application folder is ferrowind in it</source>
        <translation>用户数据目录所在的位置（默认为 ~/.local/share）；应用程序目录是其中的 ferrowind</translation>
    </message>
    <message>
        <source>the first of them that is set chooses the language: Chinese for a Chinese locale (zh_*), else English</source>
        <translation>其中第一个已设置的变量决定语言：中文区域设置（zh_*）为中文，否则为英文</translation>
    </message>
    <message>
        <source>the password of a PostgreSQL server (or ~/.pgpass)</source>
        <translation>PostgreSQL 服务器的密码（或 ~/.pgpass）</translation>
    </message>
    <message>
        <source>FILES</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>the database (SQLite)</source>
        <translation>数据库（SQLite）</translation>
    </message>
    <message>
        <source>the picture store</source>
        <translation>图片库</translation>
    </message>
    <message>
        <source>the description store</source>
        <translation>描述库</translation>
    </message>
    <message>
        <source>the settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>SEE ALSO</source>
        <translation>参见</translation>
    </message>
    <message>
        <source>the desktop program of Ferrowind V</source>
        <translation>Ferrowind V 的桌面程序</translation>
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
delete and clear ask first on a terminal; without a terminal they need --yes. They
refuse a category that a running import or conversion uses (in any program on the
database), naming where it runs.</source>
        <translation>  add NAME [--parent ID]  添加一个可见的分类（最多三层）；输出其编号
  rename ID NAME          重命名分类，其导入路径不变；输出 ID
  copy ID                 添加一个与 ID 名称、路径和视图相同的顶层分类
                          （不含商品和子分类）；输出新编号
  delete ID               删除该分类、其下所有分类以及它们的商品；
                          输出删除了多少商品
  clear ID                删除分类自身的商品（子分类的商品保留）；
                          输出删除了多少商品
delete 和 clear 在终端上会先询问；没有终端时需要 --yes。正在进行的导入或转换（在此
数据库上的任何程序中）所用的分类会被拒绝，并指出它在哪里运行。</translation>
    </message>
    <message>
        <source>a conversion is running on %1 (process %2, since %3)</source>
        <translation>主机 %1 上有转换正在进行（进程 %2，开始于 %3）</translation>
    </message>
    <message>
        <source>a clean-up is running on %1 (process %2, since %3)</source>
        <translation>主机 %1 上有清理正在进行（进程 %2，开始于 %3）</translation>
    </message>
    <message>
        <source>an import is running on %1 (process %2, since %3)</source>
        <translation>主机 %1 上有导入正在进行（进程 %2，开始于 %3）</translation>
    </message>
    <message>
        <source>kept hidden category %1 %2 (%3): %4</source>
        <translation>保留隐藏的分类 %1 %2（%3）：%4</translation>
    </message>
    <message>
        <source>kept the files of the picture and description stores: %1; run cleanup again when it is over</source>
        <translation>保留图片库和描述库的文件：%1；请在它结束后再次运行 cleanup</translation>
    </message>
    <message>
        <source>A failed or interrupted import leaves its categories hidden with the rows it stored, and
rows in the 5.x transit table. cleanup lists and removes them: every hidden category tree
(with its rows in every item table and its import plan rows), unless a visible category
lies beneath it; then every row of the transit table; then the files of the picture store
and the description store that no remaining row names; then the temporary files that
killed exports left beside their packages. It prints what it removed, counted by kind,
and the space freed (--verbose names every tree and file). Nothing else is touched.
What a running import or conversion owns stays, in whichever program on the database
it runs (listed as kept); while any runs, the store files stay too. A run that stopped
renewing its lease in the database (killed, its computer or connection gone) counts as
interrupted once the lease ran out, after a minute.</source>
        <translation>失败或中断的导入会留下隐藏的分类及其已存入的记录，以及5.X中转表中的记录。cleanup
列出并删除它们：每个隐藏的分类树（连同其在各商品表中的记录和导入计划记录），除非
其下有可见的分类；然后是中转表的所有记录；然后是图片库和描述库中不再被任何记录引用
的文件；然后是被中止的导出留在数据包旁的临时文件。按种类输出删除的数量和释放的空间
（--verbose 列出每个分类树和文件）。其他内容一概不动。正在进行的导入或转换所拥有的
东西保留（无论它在此数据库上的哪个程序中运行，列为保留）；有运行在进行时，图片库和
描述库的文件也保留。停止在数据库中续租的运行（被中止，或其计算机、连接已断开）在租约
到期一分钟后算作中断。</translation>
    </message>
    <message>
        <source>the category %1 of the conversion could not be shown: %2</source>
        <translation>无法显示转换用的分类 %1：%2</translation>
    </message>
    <message numerus="yes">
        <source>, %n description(s) missing</source>
        <translation>
            <numerusform>，缺少 %n 个描述</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n column(s) not kept: %1</source>
        <translation>
            <numerusform>%n 列未保留：%1</numerusform>
        </translation>
    </message>
    <message>
        <source>--update-by takes sku (the items are matched by 商家编码)</source>
        <translation>--update-by 只接受 sku（按商家编码对应宝贝）</translation>
    </message>
    <message>
        <source>--update-by goes with --into</source>
        <translation>--update-by 需与 --into 一起使用</translation>
    </message>
    <message>
        <source>%1 goes with --update-by</source>
        <translation>%1 需与 --update-by 一起使用</translation>
    </message>
    <message>
        <source>column</source>
        <translation>列</translation>
    </message>
    <message>
        <source>old</source>
        <translation>原值</translation>
    </message>
    <message>
        <source>new</source>
        <translation>新值</translation>
    </message>
    <message>
        <source>dry run, nothing changed: by 商家编码 %1 new, %2 changed, %3 unchanged, %4 missing</source>
        <translation>试运行，没有做任何改动：按商家编码新增 %1，修改 %2，未变 %3，缺少 %4</translation>
    </message>
    <message>
        <source>updated by 商家编码: %1 new, %2 changed, %3 unchanged, %4 missing</source>
        <translation>已按商家编码更新：新增 %1，修改 %2，未变 %3，缺少 %4</translation>
    </message>
    <message>
        <source>(%1 to be removed)</source>
        <translation>（将删除 %1）</translation>
    </message>
    <message>
        <source>(%1 removed)</source>
        <translation>（已删除 %1）</translation>
    </message>
    <message>
        <source>with --into: update the category&apos;s items by 商家编码 instead of adding the rows beside them; rows with a new 商家编码 (or none) are added</source>
        <translation>与 --into 一起使用：按商家编码更新分类中已有的宝贝，而不是把各行再添加一遍；商家编码是新的（或为空）的行照常添加</translation>
    </message>
    <message>
        <source>with --update-by: remove the category&apos;s items whose 商家编码 the package lacks</source>
        <translation>与 --update-by 一起使用：删除分类中商家编码不在新数据包中的宝贝</translation>
    </message>
    <message>
        <source>with --update-by: print what would change (with --json the list of changes) and change nothing</source>
        <translation>与 --update-by 一起使用：只输出将会改动的内容（加 --json 时列出每项改动），不做任何改动</translation>
    </message>
    <message>
        <source>only the items whose title or 商家编码 holds TEXT (letters in any case, full-width letters and digits as their plain forms)</source>
        <translation>只列出标题或商家编码中含有 TEXT 的商品（字母不分大小写，全角字母和数字与半角的相同）</translation>
    </message>
    <message>
        <source>%1 takes =V, *F, +A, -A or several of them applied left to right, such as *1.2+5 (numbers with &quot;.&quot; as the point); not &quot;%2&quot;</source>
        <translation>%1 的值为 =V、*F、+A、-A 或其中几个从左到右依次计算，例如 *1.2+5（数字用“.”作小数点）；不能是“%2”</translation>
    </message>
    <message>
        <source>--round takes 0.01, 0.1, 1 or a price ending such as .9, .99 or 9.9; not &quot;%1&quot;</source>
        <translation>--round 的值为 0.01、0.1、1 或价格尾数，例如 .9、.99 或 9.9；不能是“%1”</translation>
    </message>
    <message>
        <source>--title-replace needs the text to replace (OLD may not be empty)</source>
        <translation>--title-replace 需要被替换的文字（OLD 不能为空）</translation>
    </message>
    <message>
        <source>nothing to change: give --price, --round, --quantity, --title-prefix, --title-suffix or --title-replace</source>
        <translation>没有要修改的内容：请给出 --price、--round、--quantity、--title-prefix、--title-suffix 或 --title-replace</translation>
    </message>
    <message>
        <source>title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>new title</source>
        <translation>新标题</translation>
    </message>
    <message>
        <source>price</source>
        <translation>价格</translation>
    </message>
    <message>
        <source>new price</source>
        <translation>新价格</translation>
    </message>
    <message>
        <source>quantity</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>new quantity</source>
        <translation>新数量</translation>
    </message>
    <message>
        <source>--checked and --items exclude each other</source>
        <translation>--checked 和 --items 不能同时使用</translation>
    </message>
    <message>
        <source>--items needs the ids (bID) of the items</source>
        <translation>--items 需要商品的编号（bID）</translation>
    </message>
    <message>
        <source>item ids go after --items: edit %1 --items %2</source>
        <translation>商品编号要放在 --items 之后：edit %1 --items %2</translation>
    </message>
    <message>
        <source>edit asks before it changes every item of a category, and there is no terminal to ask on; add --yes to edit them without asking, --checked or --items to edit some, or --dry-run to see what would change</source>
        <translation>修改分类的所有商品之前 edit 会先询问，但没有可以询问的终端；加上 --yes 不询问直接修改，用 --checked 或 --items 只修改部分商品，或用 --dry-run 查看将会修改的内容</translation>
    </message>
    <message>
        <source>no item with bID %1 in category %2 (see &apos;ferrowind-cli items %2&apos;)</source>
        <translation>分类 %2 中没有 bID 为 %1 的商品（见 &apos;ferrowind-cli items %2&apos;）</translation>
    </message>
    <message>
        <source>would change %1 of category %2; nothing was changed</source>
        <translation>将修改分类 %2 的 %1；没有修改任何内容</translation>
    </message>
    <message>
        <source>edit all %1 of category %2?</source>
        <translation>修改分类 %2 的全部 %1？</translation>
    </message>
    <message>
        <source>nothing was changed</source>
        <translation>没有修改任何内容</translation>
    </message>
    <message>
        <source>changed %1 of category %2</source>
        <translation>已修改分类 %2 的 %1</translation>
    </message>
    <message>
        <source>change the price, quantity or title of many items at once</source>
        <translation>一次修改许多商品的价格、数量或标题</translation>
    </message>
    <message>
        <source>Changes the items of a category: every item, the checked ones (--checked) or those
named after --items. New values are computed from each item&apos;s generic row and
written to it and to its Taobao and Paipai copies in one transaction, so every view
and export shows them. EXPR is =V, *F, +A or -A, or several applied left to right
(*1.2+5); prices keep two places. Titles are edited as you read them; a title longer
than Taobao&apos;s 60 characters (a Chinese character counts two), or a price or quantity
below 0, refuses the whole edit, naming the items. Editing every item asks first on a
terminal; without a terminal it needs --yes. Prints how many items changed.</source>
        <translation>修改一个分类的商品：所有商品、勾选的商品（--checked）或 --items 后列出的商品。新值由
每件商品的通用格式记录算出，在一个事务中写入该记录及其淘宝和拍拍格式的副本，因此每个
视图和每次导出都显示新值。EXPR 为 =V、*F、+A 或 -A，或其中几个从左到右依次计算
（*1.2+5）；价格保留两位小数。标题按您看到的样子修改；若有标题超过淘宝的 60 个字符
（一个汉字算两个字符），或价格、数量小于 0，整个修改被拒绝，并列出这些商品。修改所有
商品时在终端上先询问；没有终端时需要 --yes。输出修改了多少商品。</translation>
    </message>
    <message>
        <source>only the checked items</source>
        <translation>只修改勾选的商品</translation>
    </message>
    <message>
        <source>only the items whose ids (bID) follow</source>
        <translation>只修改其后列出编号（bID）的商品</translation>
    </message>
    <message>
        <source>the new price: =V, *F, +A, -A or several, such as *1.2+5</source>
        <translation>新价格：=V、*F、+A、-A 或其中几个，例如 *1.2+5</translation>
    </message>
    <message>
        <source>round prices to 0.01, 0.1 or 1, or up to the next price with an ending such as .9</source>
        <translation>价格舍入到 0.01、0.1 或 1，或向上取到下一个以指定尾数结尾的价格，例如 .9</translation>
    </message>
    <message>
        <source>the new quantity, as --price; rounded to a whole number</source>
        <translation>新数量，写法同 --price；舍入为整数</translation>
    </message>
    <message>
        <source>put TEXT before every title</source>
        <translation>在每个标题前加上 TEXT</translation>
    </message>
    <message>
        <source>put TEXT after every title</source>
        <translation>在每个标题后加上 TEXT</translation>
    </message>
    <message>
        <source>replace OLD by NEW in every title (exact, each time it occurs)</source>
        <translation>将每个标题中的 OLD 替换为 NEW（完全匹配，每处都替换）</translation>
    </message>
    <message>
        <source>show the old and new values of the items that would change; change nothing</source>
        <translation>显示将被修改的商品的原值和新值；不作任何修改</translation>
    </message>
    <message>
        <source>edit every item without asking</source>
        <translation>不询问直接修改所有商品</translation>
    </message>
    <message>
        <source>print an object: items, and with --dry-run the changes</source>
        <translation>输出一个对象：items，与 --dry-run 一起时还有 changes</translation>
    </message>
    <message>
        <source>Imports one data package (UTF-16 CSV, TAB-separated, a name ending in &quot;.csv&quot;) with its
pictures and descriptions. Prints the id of the category that received it, then one line
of counts. A Taobao 5.x package is recognised by its &quot;version&quot; line and stored as 4.x
rows. After the rows are stored the category becomes visible and the generic copies are
made; a failed import leaves its new category hidden (see cleanup).
With --into ID --update-by sku a supplier&apos;s next package updates the items of ID: a row
whose 商家编码 (trimmed) is that of an item gives the item its values in every view, its
pictures and its description; the item keeps its id and check mark. Other rows are
added; items the package lacks stay (--remove-missing removes them). A 商家编码 twice in
the package or among the items is refused before anything changes.</source>
        <translation>Imports one data package (UTF-16 CSV, TAB-separated, a name ending in &quot;.csv&quot;) with its
pictures and descriptions. Prints the id of the category that received it, then one line
of counts. A Taobao 5.x package is recognised by its &quot;version&quot; line and stored as 4.x
rows. After the rows are stored the category becomes visible and the generic copies are
made; a failed import leaves its new category hidden (see cleanup).
With --into ID --update-by sku a supplier&apos;s next package updates the items of ID: a row
whose 商家编码 (trimmed) is that of an item gives the item its values in every view, its
pictures and its description; the item keeps its id and check mark. Other rows are
added; items the package lacks stay (--remove-missing removes them). A 商家编码 twice in
the package or among the items is refused before anything changes.</translation>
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
        <translation>  --home DIR      应用程序目录：数据库、图片、描述、设置
  --db CONNECTION 数据库：SQLite 文件（PATH 或 &quot;Provider=SQLite;Data Source=PATH&quot;）
                  或 PostgreSQL 服务器（&quot;Provider=PostgreSQL;Host=H;Port=P;Database=D;
                  User ID=U&quot; 或 postgresql://U@H:P/D）；密码取自 ~/.pgpass 或
                  $PGPASSWORD
  -h, --help      显示此帮助
  -V, --version   输出版本
</translation>
    </message>
    <message>
        <source>option %1 given twice</source>
        <translation>选项 %1 给出了两次</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>选项 %1 需要一个值</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>选项 %1 不带值</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知的选项 %1</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>see &apos;%1 --help&apos;</source>
        <translation>见 &apos;%1 --help&apos;</translation>
    </message>
    <message>
        <source>usage: </source>
        <translation>用法：</translation>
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
        <translation>由 --home 给出</translation>
    </message>
    <message>
        <source>named by FERROWIND_HOME</source>
        <translation>由 FERROWIND_HOME 指定</translation>
    </message>
    <message>
        <source>the program&apos;s own folder, which holds Data2.db (a portable installation)</source>
        <translation>程序自身的目录，其中有 Data2.db（便携安装）</translation>
    </message>
    <message>
        <source>the user&apos;s data folder (no --home, no FERROWIND_HOME, no Data2.db beside the program)</source>
        <translation>用户的数据目录（没有 --home、FERROWIND_HOME，程序旁也没有 Data2.db）</translation>
    </message>
    <message>
        <source>given with --db</source>
        <translation>由 --db 给出</translation>
    </message>
    <message>
        <source>named by FERROWIND_DB</source>
        <translation>由 FERROWIND_DB 指定</translation>
    </message>
    <message>
        <source>the file Data2.db in the application folder</source>
        <translation>应用程序目录中的 Data2.db 文件</translation>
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
        <translation>数据库没有打开</translation>
    </message>
    <message>
        <source>connection string names no database file</source>
        <translation>连接字符串没有指定数据库文件</translation>
    </message>
    <message>
        <source>unable to create database file</source>
        <translation>无法创建数据库文件</translation>
    </message>
    <message>
        <source>Driver not loaded: %1</source>
        <extracomment>Qt&apos;s own words for a missing database driver; the start-up looks for them in the message, so they stay as they are in every language.</extracomment>
        <translation>Driver not loaded: %1</translation>
    </message>
    <message>
        <source>unknown table %1</source>
        <translation>未知的表 %1</translation>
    </message>
    <message>
        <source>unsupported table kind %1</source>
        <translation>不支持的表类型 %1</translation>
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
        <translation>无效的正则表达式 %1：%2</translation>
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
        <source>图片目录不存在</source>
        <translation>图片目录不存在</translation>
    </message>
    <message>
        <source>an import is running (process %1); nothing was removed</source>
        <translation>有导入正在进行（进程 %1）；没有删除任何东西</translation>
    </message>
    <message>
        <source>an import started meanwhile (process %1); the store files were left</source>
        <translation>其间有导入开始（进程 %1）；图片库和描述库的文件没有删除</translation>
    </message>
    <message>
        <source>files that could not be removed:</source>
        <translation>无法删除的文件：</translation>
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
        <translation>打开桌面程序：分类树、分类的商品、导入和导出对话框。命令行程序是 ferrowind-cli。</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>--db also takes a data link file, &quot;FILE NAME=PATH.udl&quot;; without --db the database is
the one $FERROWIND_DB names, else Data2.db in the application folder.
</source>
        <translation>--db 也可以是数据链接文件 &quot;FILE NAME=PATH.udl&quot;；没有 --db 时，数据库是 $FERROWIND_DB
指定的数据库，否则是应用程序目录中的 Data2.db。
</translation>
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
        <translation>、</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>文件在导出期间被另一个程序替换或删除</source>
        <translation>文件在导出期间被另一个程序替换或删除</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>清理</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>主机 %1 上的%2（进程 %3，开始于 %4）</source>
        <translation>主机 %1 上的%2（进程 %3，开始于 %4）</translation>
    </message>
    <message>
        <source>分类【%1】正在被%2使用，不能%3！请等它结束后再试。</source>
        <translation>分类【%1】正在被%2使用，不能%3！请等它结束后再试。</translation>
    </message>
    <message>
        <source>分类【%1】的导入没有完成，不能导出！</source>
        <translation>分类【%1】的导入没有完成，不能导出！</translation>
    </message>
    <message>
        <source>导入的分类（编号 %1）已被删除，或已不属于本次导入，导入没有完成！</source>
        <translation>导入的分类（编号 %1）已被删除，或已不属于本次导入，导入没有完成！</translation>
    </message>
    <message>
        <source>要导入的分类（编号 %1）已不存在，导入没有完成！</source>
        <translation>要导入的分类（编号 %1）已不存在，导入没有完成！</translation>
    </message>
    <message>
        <source>数据库文件不存在：%1</source>
        <translation>数据库文件不存在：%1</translation>
    </message>
    <message>
        <source>warning: the password given with --db can be read by every user of this computer while the program runs; put it in ~/.pgpass or in the environment variable PGPASSWORD instead</source>
        <translation>警告：用 --db 给出的密码在程序运行期间，本机的每个用户都能看到；请改为写在 ~/.pgpass 或环境变量 PGPASSWORD 中</translation>
    </message>
    <message>
        <source>描述超过16MB（%1字节），不能保存</source>
        <translation>描述超过16MB（%1字节），不能保存</translation>
    </message>
    <message>
        <source>描述文件【%1】超过16MB（%2字节），不能读取</source>
        <translation>描述文件【%1】超过16MB（%2字节），不能读取</translation>
    </message>
    <message>
        <source>描述文件【%1】超过16MB，不能读取</source>
        <translation>描述文件【%1】超过16MB，不能读取</translation>
    </message>
    <message>
        <source>文本中含有空字符（U+0000），数据库无法保存</source>
        <translation>文本中含有空字符（U+0000），数据库无法保存</translation>
    </message>
    <message>
        <source>【%1】一栏超过16MB（%2个字符），不能导入</source>
        <translation>【%1】一栏超过16MB（%2个字符），不能导入</translation>
    </message>
    <message>
        <source>【%1】一栏含有空字符（U+0000），不能导入</source>
        <translation>【%1】一栏含有空字符（U+0000），不能导入</translation>
    </message>
    <message>
        <source>一条记录超过%1MB仍未结束（一栏最多16MB），不能导入</source>
        <translation>一条记录超过%1MB仍未结束（一栏最多16MB），不能导入</translation>
    </message>
    <message>
        <source>【%1】的描述文件将超过16MB（%2字节），不能导入</source>
        <translation>【%1】的描述文件将超过16MB（%2字节），不能导入</translation>
    </message>
    <message>
        <source>描述文件【%1】超过16MB（%2字节），不能导入</source>
        <translation>描述文件【%1】超过16MB（%2字节），不能导入</translation>
    </message>
    <message>
        <source>第%1条记录：</source>
        <translation>第%1条记录：</translation>
    </message>
    <message>
        <source>描述文件【%1】超过16MB（%2字节），不能导出</source>
        <translation>描述文件【%1】超过16MB（%2字节），不能导出</translation>
    </message>
    <message>
        <source>正在等待%1结束……</source>
        <translation>正在等待%1结束……</translation>
    </message>
    <message>
        <source>等待%1结束超时，请稍后再试！</source>
        <translation>等待%1结束超时，请稍后再试！</translation>
    </message>
    <message>
        <source>不是拍拍助理格式</source>
        <translation>不是拍拍助理格式</translation>
    </message>
    <message>
        <source>不是淘宝助理格式</source>
        <translation>不是淘宝助理格式</translation>
    </message>
    <message>
        <source>表头中下列列名无法识别，无法导入：</source>
        <translation>表头中下列列名无法识别，无法导入：</translation>
    </message>
    <message>
        <source>  --screenshot FILE.png
                  save a picture of the main window as it opens, and quit
  --screenshot-search TEXT
                  with --screenshot: the filter box holds TEXT in the picture
  --screenshot-dialogs DIR
                  save pictures of the dialogs into DIR, and quit
</source>
        <translation>  --screenshot FILE.png
                  保存主窗口打开时的截图，然后退出
  --screenshot-search TEXT
                  与 --screenshot 一起使用：截图中的搜索框填入 TEXT
  --screenshot-dialogs DIR
                  将各对话框的截图保存到 DIR，然后退出
</translation>
    </message>
    <message>
        <source>商家编码【%1】：%2</source>
        <translation>商家编码【%1】：%2</translation>
    </message>
    <message>
        <source>宝贝 %1（%2）</source>
        <translation>宝贝 %1（%2）</translation>
    </message>
    <message>
        <source>分类中有商家编码相同的宝贝，无法按商家编码更新，没有做任何改动：</source>
        <translation>分类中有商家编码相同的宝贝，无法按商家编码更新，没有做任何改动：</translation>
    </message>
    <message>
        <source>商家编码【%1】：第 %2 行</source>
        <translation>商家编码【%1】：第 %2 行</translation>
    </message>
    <message>
        <source>批量修改</source>
        <translation>批量修改</translation>
    </message>
    <message>
        <source>商品 %1【%2】：标题长 %3 个字符，超过淘宝助理的 %4 个字符（一个汉字算两个字符）</source>
        <translation>商品 %1【%2】：标题长 %3 个字符，超过淘宝助理的 %4 个字符（一个汉字算两个字符）</translation>
    </message>
    <message>
        <source>商品 %1【%2】：新价格小于 0 或超出范围</source>
        <translation>商品 %1【%2】：新价格小于 0 或超出范围</translation>
    </message>
    <message>
        <source>商品 %1【%2】：新数量小于 0 或超出范围</source>
        <translation>商品 %1【%2】：新数量小于 0 或超出范围</translation>
    </message>
    <message>
        <source>批量修改没有进行，没有修改任何商品：</source>
        <translation>批量修改没有进行，没有修改任何商品：</translation>
    </message>
    <message>
        <source>……另有 %1 件商品</source>
        <translation>……另有 %1 件商品</translation>
    </message>
    <message>
        <source>数据包中有商家编码相同的行，无法按商家编码更新，没有做任何改动：</source>
        <translation>数据包中有商家编码相同的行，无法按商家编码更新，没有做任何改动：</translation>
    </message>
</context>
</TS>
