/*
 * Loads and saves the shared settings record from the settings ini file, for one option group or
 * for all of them. Each group is described once as a sequence of GroupIo calls that either read
 * keys into the record or write its fields back, so loading and saving stay symmetric. List files
 * go through LoadListFile and SaveListFile, and their failures collect in the ok flag of GroupIo.
 * Saving first loads the existing file and then writes it back whole. A failure to load or save
 * the file leaves its path and reason for SettingsFailureReason.
 */
#include "common/settings.h"

#include "common/apphome.h"
#include "common/inifile.h"
#include "common/listfiles.h"
#include "common/paths.h"

#include <QFileInfo>

#include <initializer_list>

namespace {

// A section as read and as written: a few keys are read under one spelling
// and written under another ("ImPORT"/"IMPORT"). Names compare without case,
// so the spelling matters only when a missing section is created.
struct Sec {
    // Not explicit, so a plain section name can stand where a Sec is expected, as most calls in
    // runGroup rely on; one spelling then serves both directions.
    Sec(const char *both) : read(QString::fromLatin1(both)), write(read) {}
    Sec(const char *r, const char *w) : read(QString::fromLatin1(r)), write(QString::fromLatin1(w)) {}
    QString read;
    QString write;
};

// Does not clamp: a value outside lo..hi becomes 0, not the nearest bound, so keepRange(7, 1, 4)
// gives 0 and keepRange(3, 1, 4) gives 3.
int keepRange(int v, int lo, int hi) { return (v >= lo && v <= hi) ? v : 0; }

// Reads into or writes from the settings record, one key at a time. Each
// group is described once below and used both ways.
class GroupIo {
public:
    // The IniFile is held by reference and must outlive the GroupIo; `loading` fixes the direction
    // for every call made through it.
    GroupIo(IniFile &ini, bool loading) : ini_(ini), loading_(loading) {}

    bool Loading() const { return loading_; }
    bool Ok() const { return ok_; }
    void ResetOk() { ok_ = true; }

    void Text(const Sec &s, const char *key, QString &v, const QString &def)
    {
        // Loading replaces v with the stored value or def; saving ignores def and writes v.
        if (loading_)
            v = ini_.ReadString(s.read, k(key), def);
        else
            ini_.WriteString(s.write, k(key), v);
    }
    void Int(const Sec &s, const char *key, int &v, int def)
    {
        if (loading_)
            v = ini_.ReadInteger(s.read, k(key), def);
        else
            ini_.WriteInteger(s.write, k(key), v);
    }
    // An integer that is written in decimal-number form.
    void IntAsDecimal(const Sec &s, const char *key, int &v, int def)
    {
        // Read back as an integer but written through WriteFloat, so the file keeps the decimal
        // form while the record keeps an int.
        if (loading_)
            v = ini_.ReadInteger(s.read, k(key), def);
        else
            ini_.WriteFloat(s.write, k(key), v);
    }
    void Bool(const Sec &s, const char *key, bool &v, bool def)
    {
        if (loading_)
            v = ini_.ReadBool(s.read, k(key), def);
        else
            ini_.WriteBool(s.write, k(key), v);
    }
    void Decimal(const Sec &s, const char *key, double &v, double def)
    {
        if (loading_)
            v = ini_.ReadFloat(s.read, k(key), def);
        else
            ini_.WriteFloat(s.write, k(key), v);
    }
    void List(ListFile which)
    {
        // Each list file is loaded or saved even after an earlier one failed; the combined flag
        // stays false once any of them fails.
        const bool done = loading_ ? LoadListFile(which) : SaveListFile(which);
        ok_ = ok_ && done;
    }
    void Lists(std::initializer_list<ListFile> which)
    {
        for (ListFile w : which)
            List(w);
    }

private:
    // Keys are plain ASCII literals, so the Latin-1 conversion keeps them exactly as written,
    // including a trailing blank.
    static QString k(const char *key) { return QString::fromLatin1(key); }

    IniFile &ini_;
    bool loading_;
    bool ok_ = true;
};

// Shared by the download and delete image groups: the file-type flags go in one section, the src
// and background properties in another, and every default is true.
void imageTypes(GroupIo &io, const Sec &types, const Sec &props, ImageTypeSettings &s)
{
    io.Bool(types, "jpg", s.jpg, true);
    io.Bool(types, "jpeg", s.jpeg, true);
    io.Bool(types, "gif", s.gif, true);
    io.Bool(types, "bmp", s.bmp, true);
    io.Bool(types, "png", s.png, true);
    io.Bool(types, "none", s.none, true);
    io.Bool(props, "src", s.src, true);
    io.Bool(props, "background", s.background, true);
}

void descEdit(GroupIo &io, DescEditSettings &s)
{
    const Sec d("DESCEDIT");
    // A table of key, member pointer and default lets one loop read or write all the flags; each
    // key text is the name in the file and has to match what existing files hold.
    struct B { const char *key; bool DescEditSettings::*member; bool def; };
    static const B bools[] = {
        {"DelDXX", &DescEditSettings::DelDXX, false},   {"DelQBJ", &DescEditSettings::DelQBJ, false},
        {"DelKG", &DescEditSettings::DelKG, false},     {"DelHH", &DescEditSettings::DelHH, false},
        {"DelYM", &DescEditSettings::DelYM, false},     {"PTDXX", &DescEditSettings::PTDXX, false},
        {"PTKG", &DescEditSettings::PTKG, false},       {"PTHH", &DescEditSettings::PTHH, false},
        {"PTQBJ", &DescEditSettings::PTQBJ, false},     {"QSTZDXX", &DescEditSettings::QSTZDXX, false},
        {"QSTZQBJ", &DescEditSettings::QSTZQBJ, false}, {"QSTZKG", &DescEditSettings::QSTZKG, false},
        {"QSTZHH", &DescEditSettings::QSTZHH, false},   {"QSTZYM", &DescEditSettings::QSTZYM, false},
        {"JSTZDXX", &DescEditSettings::JSTZDXX, false}, {"JSTZQBJ", &DescEditSettings::JSTZQBJ, false},
        {"JSTZKG", &DescEditSettings::JSTZKG, false},   {"JSTZHH", &DescEditSettings::JSTZHH, false},
        {"JSTZYM", &DescEditSettings::JSTZYM, false},   {"DelEnd", &DescEditSettings::DelEnd, false},
        {"AddEnd", &DescEditSettings::AddEnd, false},   {"DelStart", &DescEditSettings::DelStart, true},
        {"AddStart", &DescEditSettings::AddStart, true},
    };
    for (const B &b : bools)
        io.Bool(d, b.key, s.*(b.member), b.def);
    io.Int(d, "DescEditMode", s.DescEditMode, 0);
    // The ten description-editor list files follow the flags and the mode, and each is attempted
    // even when an earlier one fails.
    io.Lists({ListFile::PT1Replace, ListFile::PT2Replace, ListFile::TZ1Replace, ListFile::TZ2Replace,
              ListFile::TZ3Replace, ListFile::DelContent, ListFile::AddContent, ListFile::NewContent,
              ListFile::ZZ1Replace, ListFile::ZZ2Replace});
}

void exportGroup(GroupIo &io, ExportSettings &s)
{
    // The two page indexes live under the spelling "ExPORT": a file without
    // the section gets it under that name, and the other keys join it.
    const Sec p("ExPORT");
    const Sec e("EXPORT");
    io.Int(p, "ExportPageIndex", s.ExportPageIndex, 0);
    io.Int(p, "ExportDirPageIndex", s.ExportDirPageIndex, 0);
    io.Text(e, "ExFilePath", s.ExFilePath, QString());
    io.Text(e, "ExFileName", s.ExFileName, QString());
    io.Int(e, "ExFormat", s.ExFormat, 0);
    io.Bool(e, "ExDescDefine", s.ExDescDefine, true);
    io.Int(e, "ExRange", s.ExRange, 0);
    io.Bool(e, "ExImageCheck", s.ExImageCheck, true);
    io.Int(e, "ExImageDir", s.ExImageDir, 1);
    io.Text(e, "ExDirName", s.ExDirName, QString());
    io.Text(e, "ExDir_SubPreDef", s.ExDir_SubPreDef, QString());
    io.Text(e, "ExDir_SubSufDef", s.ExDir_SubSufDef, QString());
    io.Text(e, "ExDir_ImageDir", s.ExDir_ImageDir, QString());
    io.Int(e, "ExDir_Type", s.ExDir_Type, 0);
    io.Bool(e, "ExDir_DescDefine", s.ExDir_DescDefine, true);
    io.Int(e, "ExDir_Range", s.ExDir_Range, 0);
    io.Bool(e, "ExDir_ImageDirSame", s.ExDir_ImageDirSame, true);
    io.Bool(e, "ExDir_ImageDirFix", s.ExDir_ImageDirFix, false);
    io.Bool(e, "ExDir_ImageDirGiven", s.ExDir_ImageDirGiven, false);
    io.Bool(e, "ExDir_ImageCheck", s.ExDir_ImageCheck, true);
}

void importGroup(GroupIo &io, ImportSettings &s)
{
    const Sec p("ImPORT", "IMPORT"); // read as "ImPORT", written as "IMPORT"
    const Sec i("IMPORT");
    // Only the page indexes and the single-file keys use the read spelling; the folder-import keys
    // below read and write under "IMPORT".
    io.Int(p, "ImportPageIndex", s.ImportPageIndex, 0);
    io.Int(p, "ImportDirPageIndex", s.ImportDirPageIndex, 0);
    io.Int(p, "ImCatSel", s.ImCatSel, 0);
    io.Bool(p, "ImRepCat", s.ImRepCat, false);
    io.Text(p, "ImFileName", s.ImFileName, QString());
    io.Bool(p, "ImImageCheck", s.ImImageCheck, true);
    io.Text(p, "ImImageDir", s.ImImageDir, QString());
    io.Text(i, "ImDirName", s.ImDirName, QString());
    io.Text(i, "ImDir_SubPreDef", s.ImDir_SubPreDef, QString());
    io.Text(i, "ImDir_SubSufDef", s.ImDir_SubSufDef, QString());
    io.Text(i, "ImDir_ImageDir", s.ImDir_ImageDir, QString());
    io.Int(i, "ImDir_CatSel", s.ImDir_CatSel, 0);
    io.Int(i, "ImDir_Range", s.ImDir_Range, 0);
    io.Bool(i, "ImDir_CatRep", s.ImDir_CatRep, false);
    io.Bool(i, "ImDir_ImageDirSame", s.ImDir_ImageDirSame, true);
    io.Bool(i, "ImDir_ImageDirFix", s.ImDir_ImageDirFix, false);
    io.Bool(i, "ImDir_ImageDirGiven", s.ImDir_ImageDirGiven, false);
    io.Bool(i, "ImDir_ImageCheck", s.ImDir_ImageCheck, true);
}

// The general keys of [UPDATEINFO]. Saving leaves DownMessage and MessAll
// out.
void updateInfo(GroupIo &io, UpdateInfoSettings &s)
{
    const Sec u("UPDATEINFO");
    io.Int(u, "FinishTask", s.FinishTask, 0);
    io.Bool(u, "LapseTips", s.LapseTips, true);
    io.Int(u, "LapseTime", s.LapseTime, 10);
    io.Int(u, "StartPage", s.StartPage, 1);
    io.Int(u, "EndPage", s.EndPage, 100000);
    io.Int(u, "PageNum", s.PageNum, 40);
    io.Int(u, "DBListThreadNum", s.DBListThreadNum, 5);
    io.Int(u, "DBThreadNum", s.DBThreadNum, 5);
    io.Int(u, "ListError", s.ListError, 1);
    io.Int(u, "BabyError", s.BabyError, 1);
    io.Int(u, "ClearMessForNum", s.ClearMessForNum, 40);
    // Because saving loads the file first and writes it back whole, these two keys keep whatever
    // value the file already holds.
    if (io.Loading()) {
        io.Int(u, "DownMessage", s.DownMessage, 0);
        io.Bool(u, "MessAll", s.MessAll, true);
    }
    io.Bool(u, "IsSalePros", s.IsSalePros, true);
    io.Bool(u, "Isproperty", s.Isproperty, true);
    io.Int(u, "ForceIndex", s.ForceIndex, 2);
    io.Int(u, "DownLoadImageMode", s.DownLoadImageMode, 0);
    // Any stored mode other than 0 or 1 is read as 2, so 5 and -1 both become 2; unlike keepRange,
    // stray values map to a real mode and not to 0.
    if (io.Loading() && s.DownLoadImageMode != 0 && s.DownLoadImageMode != 1)
        s.DownLoadImageMode = 2;
    io.Bool(u, "RealTimeDisplay", s.RealTimeDisplay, true);
    io.Int(u, "ImageDirName", s.ImageDirName, 0);
    io.Bool(u, "DownLoadImage", s.DownLoadImage, true);
    io.Bool(u, "ReplaceImage", s.ReplaceImage, true);
    io.Int(u, "FailDownLoad", s.FailDownLoad, 3);
    io.Int(u, "RepeatTimes", s.RepeatTimes, 1);
    io.Bool(u, "DeleteHtml", s.DeleteHtml, true);
    io.Int(u, "TryRepeatTimes", s.TryRepeatTimes, 1);
    io.Bool(u, "TryDeleteHtml", s.TryDeleteHtml, true);
    io.Int(u, "PageTimeout", s.PageTimeout, 10);
    io.Int(u, "ImageTimeout", s.ImageTimeout, 30);
}

// One option group. `combined` is set inside the all-groups run, where
// group 21 also covers MinWhenClose of [CLOSEINFO].
void runGroup(GroupIo &io, int group, bool combined)
{
    // Every group acts on the single record returned by Settings().
    SettingsRecord &r = Settings();
    const bool load = io.Loading();
    switch (group) {
    case sgConnSet: {
        const Sec c("ConnSet");
        io.Text(c, "ConnString", r.ConnSet.ConnString,
                QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Data.mdb;"
                               "Persist Security Info=False"));
        io.Text(c, "ConnFile", r.ConnSet.ConnFile, QString());
        io.Int(c, "ConnSelect", r.ConnSet.ConnSelect, 1);
        break;
    }
    case sgCloseInfo:
        // In the all-groups run MinWhenClose is handled here and again in the other-info group:
        // loading reads the same key twice and saving writes the same value twice.
        io.Bool("CLOSEINFO", "MinWhenClose", r.CLOSEINFO.MinWhenClose, false);
        io.Bool("CLOSEINFO", "noticeagain", r.CLOSEINFO.noticeagain, true);
        break;
    case sgSaveFile:
        io.Text("SAVEFILE", "SaveFilePath", r.SAVEFILE.SaveFilePath, QString());
        break;
    case sgBeforeInfo: {
        // Kept as a flag, stored as an integer (1/0 either way).
        int mode = r.BEFOREINFO.DownLoadMode ? 1 : 0;
        io.Int("BEFOREINFO", "DownLoadMode", mode, 0);
        // Only a load touches the record; on save the local copy carries the flag to the file as 1
        // or 0.
        if (load)
            r.BEFOREINFO.DownLoadMode = mode != 0;
        break;
    }
    case sgUserDefine: {
        const Sec u("USERDEFINE");
        io.Int(u, "UserDetail", r.USERDEFINE.UserDetail, 0);
        io.Int(u, "ValiDate", r.USERDEFINE.ValiDate, 0);
        io.Int(u, "ShipCost", r.USERDEFINE.ShipCost, 0);
        io.Decimal(u, "PostalCost", r.USERDEFINE.PostalCost, 10);
        io.Decimal(u, "ExpressCost", r.USERDEFINE.ExpressCost, 10);
        io.Decimal(u, "EMSCost", r.USERDEFINE.EMSCost, 20);
        break;
    }
    case sgSaveImage: {
        const Sec s("SAVEIMAGE");
        // Unlike the other text keys, this one defaults to the application folder rather than to
        // the empty text.
        io.Text(s, "DescImagePath", r.SAVEIMAGE.DescImagePath, AppHome::Dir());
        io.Int(s, "DescImagefolderSelect", r.SAVEIMAGE.DescImagefolderSelect, 0);
        io.Text(s, "DescImagefolder", r.SAVEIMAGE.DescImagefolder, QString());
        io.Int(s, "ImageSubfolder", r.SAVEIMAGE.ImageSubfolder, 0);
        break;
    }
    case sgDownLoadImage: {
        DownLoadImageSettings &d = r.DownLoadImage;
        // The range is kept in the type section; a loaded value outside 1..4 becomes 0, while the
        // default 2 passes through unchanged.
        io.Int("DownLoadImageType", "DownLoadImageRange", d.DownLoadImageRange, 2);
        if (load)
            d.DownLoadImageRange = keepRange(d.DownLoadImageRange, 1, 4);
        imageTypes(io, "DownLoadImageType", "DownLoadImageProperty", d);
        io.List(ListFile::ImageFilter);
        break;
    }
    case sgDeleteImage: {
        DeleteImageSettings &d = r.DeleteImage;
        // Here the default 0 already lies outside 1..4, and the check leaves it 0.
        io.Int("DeleteImageType", "DeleteImageRange", d.DeleteImageRange, 0);
        if (load)
            d.DeleteImageRange = keepRange(d.DeleteImageRange, 1, 4);
        imageTypes(io, "DeleteImageType", "DeleteImageProperty", d);
        io.List(ListFile::ImageDelete);
        break;
    }
    case sgPrice:
        io.Int("PRICE", "PriceOperate", r.PRICE.PriceOperate, 0);
        // A stored operation outside 1..8 becomes 0, which is also the default.
        if (load)
            r.PRICE.PriceOperate = keepRange(r.PRICE.PriceOperate, 1, 8);
        io.Decimal("PRICE", "NormalPrice", r.PRICE.NormalPrice, 0);
        io.Int("PRICE", "PriceRange", r.PRICE.PriceRange, 0);
        io.List(ListFile::PriceFilter);
        break;
    case sgSalePrice:
        io.Int("SALEPRICE", "SalePriceOperate", r.SALEPRICE.SalePriceOperate, 0);
        if (load)
            r.SALEPRICE.SalePriceOperate = keepRange(r.SALEPRICE.SalePriceOperate, 1, 8);
        io.Decimal("SALEPRICE", "SalePrice", r.SALEPRICE.SalePrice, 0);
        io.Int("SALEPRICE", "SalePriceRange", r.SALEPRICE.SalePriceRange, 0);
        io.List(ListFile::SalePriceFilter);
        break;
    case sgNumber:
        io.Int("NUMBER", "NumberOperate", r.NUMBER.NumberOperate, 0);
        if (load)
            r.NUMBER.NumberOperate = keepRange(r.NUMBER.NumberOperate, 1, 5);
        // The count is held as an int but written in decimal form, through IntAsDecimal.
        io.IntAsDecimal("NUMBER", "NormalNumber", r.NUMBER.NormalNumber, 0);
        io.Int("NUMBER", "NumberRange", r.NUMBER.NumberRange, 0);
        io.List(ListFile::NumberFilter);
        break;
    case sgSaleNumber:
        io.Int("SALENUMBER", "SaleNumberOperate", r.SALENUMBER.SaleNumberOperate, 0);
        if (load)
            r.SALENUMBER.SaleNumberOperate = keepRange(r.SALENUMBER.SaleNumberOperate, 1, 5);
        // Read under the name with a trailing blank; names are compared
        // without surrounding blanks, so it finds the "SaleNumber" line.
        io.IntAsDecimal("SALENUMBER", "SaleNumber ", r.SALENUMBER.SaleNumber, 0);
        io.Int("SALENUMBER", "SaleNumberRange", r.SALENUMBER.SaleNumberRange, 0);
        io.List(ListFile::SaleNumberFilter);
        break;
    case sgAddress:
        io.List(ListFile::Address);
        break;
    case sgWelcome:
        // This key also carries a trailing blank and relies on the same blank-insensitive name
        // match as the sale number key.
        io.Bool("WELCOME", "WelcomeNotice ", r.WELCOME.WelcomeNotice, true);
        break;
    case sgTopApp:
        // Both values are read and written as plain text, unlike the proxy password, which is only
        // read.
        io.Text("TOPAPP", "App_Key", r.TOPAPP.App_Key, QString());
        io.Text("TOPAPP", "App_Secret", r.TOPAPP.App_Secret, QString());
        break;
    case sgReplaceOption:
        io.Int("ReplaceOption", "ReplaceType", r.ReplaceOption.ReplaceType, 0);
        io.Text("ReplaceOption", "ReplaceAddr", r.ReplaceOption.ReplaceAddr,
                QStringLiteral("http://localhost/"));
        break;
    case sgProxyOption: {
        const Sec p("ProxyOption");
        io.Int(p, "UseProxy", r.ProxyOption.UseProxy, 0);
        io.Text(p, "PServer", r.ProxyOption.PServer, QString());
        io.Text(p, "PPort", r.ProxyOption.PPort, QString());
        io.Text(p, "PUser", r.ProxyOption.PUser, QString());
        // The proxy password is a secret: read from a file that still holds
        // one, kept in memory, and never written back in the clear.
        if (load)
            io.Text(p, "PPassW", r.ProxyOption.PPassW, QString());
        break;
    }
    case sgDescEdit:
        descEdit(io, r.DESCEDIT);
        break;
    case sgSaleOption:
        io.Int("SaleOption", "SaleImageMode", r.SaleOption.SaleImageMode, 0);
        break;
    case sgDescOption:
        io.Bool("DescOption", "DeleteImageLink", r.DescOption.DeleteImageLink, false);
        break;
    case sgOtherInfo:
        io.Int("OtherINFO", "TBVersion", r.OtherINFO.TBVersion, 0);
        io.Int("OtherINFO", "SoftUpdate", r.OtherINFO.SoftUpdate, 0);
        if (combined)
            io.Bool("CLOSEINFO", "MinWhenClose", r.CLOSEINFO.MinWhenClose, false);
        break;
    case sgRenameImage:
        io.Int("RENAMEIMAGE", "ImageNominate", r.RENAMEIMAGE.ImageNominate, 0);
        io.Bool("RENAMEIMAGE", "ImageCharReplace", r.RENAMEIMAGE.ImageCharReplace, false);
        io.Lists({ListFile::ImageChar1, ListFile::ImageChar2});
        break;
    case sgExport:
        exportGroup(io, r.EXPORT);
        break;
    case sgImport:
        importGroup(io, r.IMPORT);
        break;
    // An unknown group number does nothing and leaves the ok flag as it was.
    default:
        break;
    }
}

bool isSingleGroup(int group)
{
    // sgAll and every value outside 0..24, such as 25 or -1, mean all groups.
    return group >= 0 && group <= 24 && group != sgAll;
}

// Runs one group or, for any other value, every group in order, stopping
// at the first that fails, then the [UPDATEINFO] keys.
bool runGroups(GroupIo &io, int group)
{
    if (isSingleGroup(group)) {
        runGroup(io, group, false);
        return io.Ok();
    }
    // Groups run in number order, each with `combined` set; a failing list file stops the run
    // before the later groups and before [UPDATEINFO].
    for (int g = 0; g <= 24; ++g) {
        if (g == sgAll)
            continue;
        runGroup(io, g, true);
        if (!io.Ok())
            return false;
    }
    // [UPDATEINFO] belongs to no single group, so only the all-groups run reads or writes it.
    updateInfo(io, Settings().UPDATEINFO);
    return io.Ok();
}

} // namespace

SettingsRecord &Settings()
{
    // A function-local static: the one record that every load, save and caller shares, built on
    // first use.
    static SettingsRecord record;
    return record;
}

namespace {
// Keeps only the latest failure; nothing here clears it after a later success.
QString g_settingsFailure;

bool settingsFailed(const QString &path, const QString &reason)
{
    // Path and reason are joined with a full-width colon, and the function always returns false so
    // that callers can return its result directly.
    g_settingsFailure = path + QStringLiteral("：") + reason;
    return false;
}
} // namespace

QString SettingsFailureReason() { return g_settingsFailure; }

bool LoadSettings(int group)
{
    IniFile ini;
    QString reason;
    // Loading passes false, so the settings folder is never created; when the file cannot be
    // loaded no field of the record changes.
    const QString path = GetSettingsFile(false);
    if (!ini.Load(path, &reason))
        return settingsFailed(path, reason);
    GroupIo io(ini, true);
    // A list-file failure returns false without setting a failure reason, and the fields read
    // before it keep their new values.
    return runGroups(io, group);
}

bool SaveSettings(int group)
{
    // Saving passes true, so the settings folder exists before the file is written.
    const QString path = GetSettingsFile(true);
    // The file is read first so every line we do not write is kept; one we
    // cannot read is not overwritten.
    IniFile ini;
    QString reason;
    if (!ini.Load(path, &reason))
        return settingsFailed(path, reason);
    GroupIo io(ini, false);
    // Keys written before a failing list file are kept, as each write of
    // the platform's profile service would be.
    const bool groupsOk = runGroups(io, group);
    // A group with list files only (13) leaves a missing file missing.
    const bool nothingToWrite = ini.Bytes().isEmpty() && !QFileInfo::exists(path);
    const bool saved = nothingToWrite || ini.Save(path, &reason);
    if (!saved)
        settingsFailed(path, reason);
    // Both a group failure and a save failure give false, but only a save failure records a reason
    // here.
    return groupsOk && saved;
}
