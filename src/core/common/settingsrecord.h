#pragma once
#include <QString>

// The process-wide settings record: one value per key of settings.ini,
// grouped by section. Member names are the key names. The initial values
// are the defaults, except SAVEIMAGE.DescImagePath, whose default (the
// application folder) is taken when the group is loaded.
//
// ProxyOption.PPassW is a password: it is kept in memory and in its own group of
// the file only; never print or log it.

struct ConnSetSettings {                 // group 0, [ConnSet]
    QString ConnString = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Data.mdb;Persist Security Info=False");
    QString ConnFile;
    int ConnSelect = 1;                  // 1 connection string, 0 data-link file
};

struct CloseInfoSettings {               // group 1, [CLOSEINFO]
    bool MinWhenClose = false;
    bool noticeagain = true;
};

struct SaveFileSettings {                // group 2, [SAVEFILE]
    QString SaveFilePath;
};

struct BeforeInfoSettings {              // group 4, [BEFOREINFO]
    bool DownLoadMode = false;
};

struct UserDefineSettings {              // group 5, [USERDEFINE]
    int UserDetail = 0;
    int ValiDate = 0;
    int ShipCost = 0;
    double PostalCost = 10;
    double ExpressCost = 10;
    double EMSCost = 20;
};

struct SaveImageSettings {               // group 6, [SAVEIMAGE]
    QString DescImagePath;               // default: the application folder
    int DescImagefolderSelect = 0;
    QString DescImagefolder;
    int ImageSubfolder = 0;
};

// The file types and properties of [DownLoadImageType]/[DeleteImageType]
// and [DownLoadImageProperty]/[DeleteImageProperty].
struct ImageTypeSettings {
    bool jpg = true;
    bool jpeg = true;
    bool gif = true;
    bool bmp = true;
    bool png = true;
    bool none = true;
    bool src = true;
    bool background = true;
};

struct DownLoadImageSettings : ImageTypeSettings { // group 7
    int DownLoadImageRange = 2;          // 1-4, anything else 0
};

struct DeleteImageSettings : ImageTypeSettings {   // group 8
    int DeleteImageRange = 0;            // 1-4, anything else 0
};

struct PriceSettings {                   // group 9, [PRICE]
    int PriceOperate = 0;                // 1-8, anything else 0
    double NormalPrice = 0;
    int PriceRange = 0;
};

struct SalePriceSettings {               // group 10, [SALEPRICE]
    int SalePriceOperate = 0;            // 1-8, anything else 0
    double SalePrice = 0;
    int SalePriceRange = 0;
};

struct NumberSettings {                  // group 11, [NUMBER]
    int NumberOperate = 0;               // 1-5, anything else 0
    int NormalNumber = 0;
    int NumberRange = 0;
};

struct SaleNumberSettings {              // group 12, [SALENUMBER]
    int SaleNumberOperate = 0;           // 1-5, anything else 0
    int SaleNumber = 0;
    int SaleNumberRange = 0;
};

struct WelcomeSettings {                 // group 14, [WELCOME]
    bool WelcomeNotice = true;
};

struct TopAppSettings {                  // group 15, [TOPAPP]
    QString App_Key;
    QString App_Secret;
};

struct ReplaceOptionSettings {           // group 16, [ReplaceOption]
    int ReplaceType = 0;
    QString ReplaceAddr = QStringLiteral("http://localhost/");
};

struct ProxyOptionSettings {             // group 17, [ProxyOption]
    int UseProxy = 0;
    QString PServer;
    QString PPort;
    QString PUser;
    QString PPassW;                      // secret: never print or log
};

struct DescEditSettings {                // group 18, [DESCEDIT]
    bool DelDXX = false, DelQBJ = false, DelKG = false, DelHH = false, DelYM = false;
    bool PTDXX = false, PTKG = false, PTHH = false, PTQBJ = false;
    bool QSTZDXX = false, QSTZQBJ = false, QSTZKG = false, QSTZHH = false, QSTZYM = false;
    bool JSTZDXX = false, JSTZQBJ = false, JSTZKG = false, JSTZHH = false, JSTZYM = false;
    bool DelEnd = false;
    bool AddEnd = false;
    bool DelStart = true;
    bool AddStart = true;
    int DescEditMode = 0;
};

struct SaleOptionSettings {              // group 19, [SaleOption]
    int SaleImageMode = 0;
};

struct DescOptionSettings {              // group 20, [DescOption]
    bool DeleteImageLink = false;
};

struct OtherInfoSettings {               // group 21, [OtherINFO]
    int TBVersion = 0;
    int SoftUpdate = 0;
};

struct RenameImageSettings {             // group 22, [RENAMEIMAGE]
    int ImageNominate = 0;
    bool ImageCharReplace = false;
};

struct ExportSettings {                  // group 23, [EXPORT]
    int ExportPageIndex = 0;
    int ExportDirPageIndex = 0;
    QString ExFilePath;                  // ends with the separator
    QString ExFileName;
    int ExFormat = 0;
    bool ExDescDefine = true;
    int ExRange = 0;
    bool ExImageCheck = true;
    int ExImageDir = 1;
    QString ExDirName;
    QString ExDir_SubPreDef;
    QString ExDir_SubSufDef;
    QString ExDir_ImageDir;
    int ExDir_Type = 0; // the single export's default format too
    bool ExDir_DescDefine = true;
    int ExDir_Range = 0;
    bool ExDir_ImageDirSame = true;
    bool ExDir_ImageDirFix = false;
    bool ExDir_ImageDirGiven = false;
    bool ExDir_ImageCheck = true;
};

struct ImportSettings {                  // group 24, [IMPORT]
    int ImportPageIndex = 0;
    int ImportDirPageIndex = 0;
    int ImCatSel = 0;
    bool ImRepCat = false;
    QString ImFileName;
    bool ImImageCheck = true;
    QString ImImageDir;
    QString ImDirName;
    QString ImDir_SubPreDef;
    QString ImDir_SubSufDef;
    QString ImDir_ImageDir;
    int ImDir_CatSel = 0;
    int ImDir_Range = 0;
    bool ImDir_CatRep = false;
    bool ImDir_ImageDirSame = true;
    bool ImDir_ImageDirFix = false;
    bool ImDir_ImageDirGiven = false;
    bool ImDir_ImageCheck = true;
};

struct UpdateInfoSettings {              // [UPDATEINFO], combined load only
    int FinishTask = 0;
    bool LapseTips = true;
    int LapseTime = 10;
    int StartPage = 1;
    int EndPage = 100000;
    int PageNum = 40;
    int DBListThreadNum = 5;
    int DBThreadNum = 5;
    int ListError = 1;
    int BabyError = 1;
    int ClearMessForNum = 40;
    int DownMessage = 0;
    bool MessAll = true;
    bool IsSalePros = true;
    bool Isproperty = true;
    int ForceIndex = 2;
    int DownLoadImageMode = 0;           // 0, 1, anything else 2
    bool RealTimeDisplay = true;
    int ImageDirName = 0;
    bool DownLoadImage = true;
    bool ReplaceImage = true;
    int FailDownLoad = 3;
    int RepeatTimes = 1;
    bool DeleteHtml = true;
    int TryRepeatTimes = 1;
    bool TryDeleteHtml = true;
    int PageTimeout = 10;                // seconds
    int ImageTimeout = 30;               // seconds
};

struct SettingsRecord {
    ConnSetSettings ConnSet;
    CloseInfoSettings CLOSEINFO;
    SaveFileSettings SAVEFILE;
    BeforeInfoSettings BEFOREINFO;
    UserDefineSettings USERDEFINE;
    SaveImageSettings SAVEIMAGE;
    DownLoadImageSettings DownLoadImage;
    DeleteImageSettings DeleteImage;
    PriceSettings PRICE;
    SalePriceSettings SALEPRICE;
    NumberSettings NUMBER;
    SaleNumberSettings SALENUMBER;
    WelcomeSettings WELCOME;
    TopAppSettings TOPAPP;
    ReplaceOptionSettings ReplaceOption;
    ProxyOptionSettings ProxyOption;
    DescEditSettings DESCEDIT;
    SaleOptionSettings SaleOption;
    DescOptionSettings DescOption;
    OtherInfoSettings OtherINFO;
    RenameImageSettings RENAMEIMAGE;
    ExportSettings EXPORT;
    ImportSettings IMPORT;
    UpdateInfoSettings UPDATEINFO;
};
