# Thin wrapper around CMake: `make run`, `make test`, `make lint`, `make bench`, `make fuzz`,
# `make install`, `make deb`. Only run, test, lint, bench and deb install missing Debian
# packages (tools/install_deps.sh); build and install name what is missing and need no
# network.
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# How long `make test` runs each fuzz target.
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all build build-tests run test test-release test-sanitize lint fuzz test-fuzz bench bench-process install deb clean

all: build

# Each build directory is configured by tools/configure.sh, again whenever its options change
# or its last configure failed.
# The program and its manual page only: no GoogleTest or Google Benchmark needed. A tree
# that `make test` configured is kept as it is.
build:
	./tools/install_deps.sh --check build
	./tools/configure.sh --keep $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target kavren

# The same tree with the tests and the benchmarks.
build-tests:
	./tools/configure.sh $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)

run:
	./tools/install_deps.sh build
	$(MAKE) --no-print-directory build
	$(BUILD)/kavren

test:
	./tools/install_deps.sh test
	$(MAKE) --no-print-directory test-release test-sanitize test-fuzz

test-release: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The terminal tests and the package's test (which builds the package, once, in the release
# run) are left out here.
test-sanitize:
	./tools/configure.sh $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKAVREN_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE "terminal|deb"

# The formatting of every C++ file and clang-tidy's checks on src/ (tools/lint.sh), with the
# compile commands of the build tree (configured if need be; nothing is built).
lint:
	./tools/install_deps.sh test
	./tools/configure.sh --keep $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	./tools/lint.sh $(BUILD) $(JOBS)

# The fuzz targets are built by clang, with libFuzzer, AddressSanitizer and UBSan.
fuzz:
	CC=clang CXX=clang++ ./tools/configure.sh $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVREN_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS on its seeds under tests/fuzz/corpus.
test-fuzz: fuzz
	bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench:
	./tools/install_deps.sh test
	$(MAKE) --no-print-directory build-tests
	cmake --build $(BUILD) -j $(JOBS) --target kavren_bench
	$(BUILD)/kavren_bench
	$(MAKE) --no-print-directory bench-process

# The whole process: kavren started on a file of 992 components and on batches of files,
# beside the floor of the same input and output (a small C program, as are the timer's runs).
CC ?= cc
BENCH_TOOLS = $(BUILD)/bench-tools
bench-process: build
	mkdir -p $(BENCH_TOOLS)
	$(CC) -O2 -Wall -Wextra -o $(BENCH_TOOLS)/io_floor bench/io_floor.c
	$(CC) -O2 -Wall -Wextra -o $(BENCH_TOOLS)/process_times bench/process_times.c
	bench/whole_process.sh $(BUILD)/kavren $(BENCH_TOOLS)/io_floor $(BENCH_TOOLS)/process_times

# Installs $(PREFIX)/bin/kavren and $(PREFIX)/share/man/man1/kavren.1, below $(DESTDIR)
# when it is given (for packages).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, built as a user from a copy of this tree with dpkg-buildpackage, into
# dist/ (kavren_VERSION_ARCH.deb, its debug symbols, .buildinfo and .changes).
deb:
	./tools/install_deps.sh deb
	./tools/build_deb.sh dist $(JOBS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
