# Thin wrapper around CMake: `make run`, `make test`, `make bench`, `make fuzz`, `make install`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# How long `make test` runs each fuzz target.
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all build run test test-release test-sanitize fuzz test-fuzz bench bench-process install clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

$(SAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKAVREN_SANITIZE=ON

# The fuzz targets are built by clang, with libFuzzer, AddressSanitizer and UBSan.
$(FUZZ_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVREN_FUZZ=ON

build:
	./tools/install_deps.sh build
	$(MAKE) --no-print-directory $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kavren

test:
	./tools/install_deps.sh test
	$(MAKE) --no-print-directory test-release test-sanitize test-fuzz

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: $(SAN_BUILD)/CMakeCache.txt
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE terminal

fuzz: $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS on its seeds under tests/fuzz/corpus.
test-fuzz: fuzz
	bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target kavren_bench
	./$(BUILD)/kavren_bench
	$(MAKE) --no-print-directory bench-process

# The whole process: `kavren --compute` started on a file of 992 components.
bench-process: build
	bench/whole_process.sh $(BUILD)/kavren

# Installs $(PREFIX)/bin/kavren and $(PREFIX)/share/man/man1/kavren.1, below $(DESTDIR)
# when it is given (for packages).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
