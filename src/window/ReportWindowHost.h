#pragma once
// The report window as the entry class sees it: one instance per loaded library, created on first use and
// shown modally (its load runs afresh on every Show). The entry class calls down to this; nothing in the
// window reaches up to the entry class.
namespace hq {

void showReportWindowModal();

}  // namespace hq
