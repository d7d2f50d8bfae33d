# find_package(HushLattice) gives HushLattice::engine: the engine's archive, its public headers and C++20.
include(${CMAKE_CURRENT_LIST_DIR}/HushLatticeTargets.cmake)
