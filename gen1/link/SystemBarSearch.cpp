// The status strip's step of the automatic search.
#include "gen1/link/ComSearch.h"
#include "gen1/link/LinePort.h"
#include "gen1/link/SystemBar.h"

namespace torvex106 {

// A candidate is asked only once the port runs at its rate: a new rate reopens the port first, and
// a failed reopen ends the search like running out of candidates.
void SystemBar::ComSearchNext() {
    Module& m = context_.module;
    const bool rs232c = m.settings.Rs232cMode;
    const SearchStep step = AdvanceSearch(m.search, rs232c);
    if (step == SearchStep::Exhausted) return EndComSearchNotFound(context_);
    if (step == SearchStep::NewRate && !ReopenAtRate(*this, rs232c, m.search.SearchBaud))
        return EndComSearchNotFound(context_);
    AskSearchCandidate(context_);
}

} // namespace torvex106
