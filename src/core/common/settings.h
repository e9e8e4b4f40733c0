#pragma once
#include "common/settingsrecord.h"

// Option groups of settings.ini: the number chooses what LoadSettings and
// SaveSettings handle. Any value that is not 0-2 or 4-24 (3 included) means
// every group one after another, then the general [UPDATEINFO] keys.
enum SettingsGroup {
    sgConnSet = 0,
    sgCloseInfo = 1,
    sgSaveFile = 2,
    sgAll = 3,
    sgBeforeInfo = 4,
    sgUserDefine = 5,
    sgSaveImage = 6,
    sgDownLoadImage = 7,   // + ImageFilterList.txt
    sgDeleteImage = 8,     // + ImageDeleteList.txt
    sgPrice = 9,           // + PriceFilterList.txt
    sgSalePrice = 10,      // + SalePriceFilterList.txt
    sgNumber = 11,         // + NumberFilterList.txt
    sgSaleNumber = 12,     // + SaleNumberFilterList.txt
    sgAddress = 13,        // AddressList.txt only
    sgWelcome = 14,
    sgTopApp = 15,
    sgReplaceOption = 16,
    sgProxyOption = 17,
    sgDescEdit = 18,       // + ten replace/content lists
    sgSaleOption = 19,
    sgDescOption = 20,
    sgOtherInfo = 21,
    sgRenameImage = 22,    // + ImageChar1List.txt, ImageChar2List.txt
    sgExport = 23,
    sgImport = 24,
};

// The process-wide settings record.
SettingsRecord &Settings();

// Reads the keys and list files of the group into the settings record.
// Missing or unreadable values take their defaults; reading never creates
// the file or the settings folder. False when the settings file or a list
// file exists but cannot be read; the values read before stay.
bool LoadSettings(int group);

// Writes the group's keys and list files from the settings record, creating
// the settings folder, the file and sections as needed. False when a file
// cannot be read back or written.
bool SaveSettings(int group);

// Why the last LoadSettings or SaveSettings that failed on the settings
// file failed: its path and the system's reason.
QString SettingsFailureReason();
