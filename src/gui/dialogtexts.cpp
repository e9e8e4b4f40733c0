/*
 * Returns each text the dialogs show through QCoreApplication::translate under the single context
 * "DialogTexts", so the lookup happens at every call and a translator installed later changes what
 * the next dialog shows. The functions hold no state. Callers build captions, screen-reader names
 * and messages from them. Both settings failures append the support-contact block from
 * common/messages.h after their translated sentence.
 */
#include "dialogtexts.h"

#include <QCoreApplication>

#include "common/messages.h"

namespace DialogTexts {

// The accelerator stands in front as "&Q". WithoutAccelerator drops both characters for screen
// readers, so "&Q确定" is read as "确定".
QString Ok() { return QCoreApplication::translate("DialogTexts", "&Q确定"); }
QString Cancel() { return QCoreApplication::translate("DialogTexts", "&C取消"); }
QString Clear() { return QCoreApplication::translate("DialogTexts", "&D清空"); }

QString NewCategory() { return QCoreApplication::translate("DialogTexts", "自动生成新的分类"); }
QString ExistingCategory() { return QCoreApplication::translate("DialogTexts", "选择已有的分类"); }
QString ExistingCategories() { return QCoreApplication::translate("DialogTexts", "已有的分类"); }
QString ChooseCategory() { return QCoreApplication::translate("DialogTexts", "请选择分类"); }
QString RenameCategory() { return QCoreApplication::translate("DialogTexts", "使用新的分类名称覆盖已有分类的名称"); }

QString SubfolderPattern() { return QCoreApplication::translate("DialogTexts", "子目录名称格式:"); }
QString SubfolderPrefix() { return QCoreApplication::translate("DialogTexts", "子目录名称前缀"); }
QString SubcategoryName() { return QCoreApplication::translate("DialogTexts", "子分类名称"); }
QString SubfolderSuffix() { return QCoreApplication::translate("DialogTexts", "子目录名称后缀"); }
// The suffix edit that BuildSubfolderPattern makes starts with this text until the settings fill
// it.
QString DefaultSubfolderSuffix() { return QCoreApplication::translate("DialogTexts", "_子目录"); }
QString PictureOptions() { return QCoreApplication::translate("DialogTexts", "图片选项"); }
QString PictureFolders() { return QCoreApplication::translate("DialogTexts", "图片路径设置"); }
QString PictureFolderSameName() { return QCoreApplication::translate("DialogTexts", "与CSV文件同目录同名"); }
QString PictureFolderImages() { return QCoreApplication::translate("DialogTexts", "与CSV文件同目录，名字为images"); }
QString PictureFolderGiven() { return QCoreApplication::translate("DialogTexts", "指定目录"); }
QString GivenPictureFolder() { return QCoreApplication::translate("DialogTexts", "指定的图片目录"); }

QString SeparateDescriptions() { return QCoreApplication::translate("DialogTexts", "将商品描述单独保存到的HTML文件"); }
QString Browse() { return QCoreApplication::translate("DialogTexts", "浏览..."); }

QString ReadCategoriesFailed() { return QCoreApplication::translate("DialogTexts", "读取分类失败，原因："); }
QString InitFailed()
{
    return QCoreApplication::translate("DialogTexts",
                                       "初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！");
}
// The block is appended outside the translated sentence, so translators never see it and
// InitFailed stays usable on its own.
QString SettingsLoadFailed() { return InitFailed() + SupportContactBlock(); }
QString SettingsSaveFailed()
{
    return QCoreApplication::translate("DialogTexts",
                                       "保存参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")
           + SupportContactBlock();
}

} // namespace DialogTexts
