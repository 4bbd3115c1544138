#include "res/pictures.h"
