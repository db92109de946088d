#include "shell/SettingsFiles.h"
