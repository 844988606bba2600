#pragma once
// Enter moves on to the next control, as Tab does, in every criteria control, date picker and the report
// tree. The key code is left as it is: the control still receives the Enter.
namespace hq {

void EnterToTab(int& keyCode);

}  // namespace hq
