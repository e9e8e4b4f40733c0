#include "common/settings.h"
bool LoadSettings(int) { return true; }
bool SaveSettings(int) { return true; }
