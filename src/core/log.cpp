#include "core/log.h"

#include "core/Game.h"
#include "host/Device.h"

void print(const std::string& line) { game().host.device->log(line); }
