#pragma once
// Downloadable content packages ("zip..." folders).

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

// The size answer comes later through scriptOnGotDownloadContentSize.
class ContentPackages {
public:
    virtual ~ContentPackages() = default;
    virtual bool perf_manager_needDownload() = 0;
    virtual bool perf_manager_hasZip(const std::string& package) = 0;
    virtual void perf_manager_openZipIfNotOpen(const std::string& package) = 0;
    virtual void perf_manager_wantZip(const std::string& package) = 0;
    virtual void perf_manager_queryContent() = 0;
    virtual void perf_manager_clearZipSizeQueue() = 0;
    virtual void perf_manager_wantZipSize(const std::string& package) = 0;
    virtual void perf_manager_queryContentSize() = 0;
};

} // namespace host

} // namespace starbase
