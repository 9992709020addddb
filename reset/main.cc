// DBRESET: rebuilds the free chain and header of VELMDB.DAT in the current directory and
// deletes VELMDB.IXN. Arguments are ignored.

#include <iostream>

#include "reset/db_reset.h"

int main() { return reset::RunDbReset(".", std::cout, std::cerr); }
