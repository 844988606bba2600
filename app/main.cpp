#include <iostream>
int main() { std::cerr << "hqreports: not built yet\n"; return 1; }
