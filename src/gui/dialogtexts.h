#pragma once
#include <QString>

// The texts several windows of the desktop program show, in one place (the
// translation context "DialogTexts").
namespace DialogTexts {

QString Ok();     // "&Q确定"
QString Cancel(); // "&C取消"
QString Clear();  // "&D清空": C is 取消

// The choice of the category an import fills.
QString NewCategory();        // "自动生成新的分类"
QString ExistingCategory();   // "选择已有的分类"
QString ExistingCategories(); // "已有的分类": the combo, for screen readers
QString ChooseCategory();     // "请选择分类": a combo with nothing chosen
QString RenameCategory();     // "使用新的分类名称覆盖已有分类的名称"

// The folder pages: the sub-folder name pattern and the picture folders.
QString SubfolderPattern();       // "子目录名称格式:"
QString SubfolderPrefix();        // "子目录名称前缀"
QString SubcategoryName();        // "子分类名称"
QString SubfolderSuffix();        // "子目录名称后缀"
QString DefaultSubfolderSuffix(); // "_子目录"
QString PictureOptions();         // "图片选项"
QString PictureFolders();         // "图片路径设置"
QString PictureFolderSameName();  // "与CSV文件同目录同名"
QString PictureFolderImages();    // "与CSV文件同目录，名字为images"
QString PictureFolderGiven();     // "指定目录"
QString GivenPictureFolder();     // "指定的图片目录"

QString SeparateDescriptions(); // "将商品描述单独保存到的HTML文件"
QString Browse();               // "浏览...", the ellipsis buttons

// Failures: the category lists could not be read; the settings could not
// be read at opening or written at closing (both end with the
// support-contact block).
QString ReadCategoriesFailed(); // "读取分类失败，原因："
QString InitFailed(); // "初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！"
QString SettingsLoadFailed();
QString SettingsSaveFailed();

} // namespace DialogTexts
