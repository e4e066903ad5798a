// Control-panel client (KPL-500).
#include "orvo.h"

#include "logging.h"

// Each of these panel calls returns at once without sending or reading anything; readPanelStatus
// leaves its output array untouched, and kpl_FWUpdateStatus always reports 0.
void ORVO::askForControl() {}
void ORVO::registerResources() {}
void ORVO::releaseResources() {}
void ORVO::initPanel() {}
void ORVO::calibratePanel() {}
void ORVO::readPanelStatus(const std::array<quint8, 20> &, std::array<quint8, 21> &) {}
void ORVO::enableMultiview(bool) {}
void ORVO::getPanelVersion() {}
void ORVO::checkFirmwareUpdate() {}
void ORVO::startFirmwareUpdate() {}
void ORVO::setTBar(int) {}
int ORVO::kpl_FWUpdateStatus() { return 0; }
