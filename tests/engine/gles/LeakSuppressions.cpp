#include "support/MesaLeakSuppressions.h"
