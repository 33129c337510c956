#pragma once
// The corporate headquarters window's lists: the battles, the members' performance, the treasury's
// distribution and the applicants, each a row of column captions over a scrolled list of placeholder
// rows whose buttons answer a touch and do nothing more.

#include <string>

#include "ui/corporate_hq/CorporateTab.h"

namespace starbase {

class CorporateTabList : public corporateTabs::CorporateTab {
public:
    enum Type : int { BATTLE = 1, PERFOMANCE = 2, RESOURCES = 3, APPLICANTS = 4 };
    static constexpr double CorrectFontSize = -2;
    static constexpr const char* Rows = "Body.TabContent.ScrollerScaledBg.Scroller._container";

    host::UIElementPtr createElem(corporateTabs::TabHost& host) override;

    // A figure as the rows write it: a plain decimal, "+" before one above 0.
    static std::string signedNumber(long long value);
};

} // namespace starbase
