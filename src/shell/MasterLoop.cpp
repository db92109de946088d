#include "shell/MasterLoop.h"
