# Top-level entry points. Every target installs what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
WINDOWS_BUILD ?= build-windows
CMAKE_FLAGS ?=

PREFIX ?= /usr/local

.PHONY: all deps build build-asan windows windows-package test test-plain test-asan test-windows fuzz demo bench \
	gui format clean install package behaviour-record

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLTRIX_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOLTRIX_WERROR=ON -DVOLTRIX_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# voltrix-cli.exe for 64-bit Windows: static, needs no DLL beside it.
# Its test programs and the fake port-access DLL are built with it; the
# Linux build's CLI tests run against it under Wine. Built at -O2 without
# debug information: the static test programs would otherwise take gigabytes.
windows: deps build
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
		-DVOLTRIX_WERROR=ON -DVOLTRIX_HOST_BUILD=$(abspath $(BUILD)) \
		$(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The zip and the installer of voltrix-cli.exe, in the Windows build folder.
windows-package: windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows-package

test-plain: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The installer test needs the installer: windows-package builds it.
test-windows: windows-package
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan test-windows

# Rewrites the recorded behaviour corpus (tests/behaviour/expected) from the
# plain build; `make test-plain` replays it.
behaviour-record: build
	@bash scripts/record-behaviour.sh $(BUILD)

# libFuzzer with ASan and UBSan, clang only: the code-file decoder, then the
# whole command-line tool over generated files and options, each for
# FUZZ_SECONDS.
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang (apt-get install clang)"; exit 1; }
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLTRIX_FUZZ=ON -DVOLTRIX_GUI=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target voltrix_load_file_fuzzer voltrix_cli_run_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus && cp -n fuzz/corpus/* $(FUZZ_BUILD)/corpus/
	$(FUZZ_BUILD)/fuzz/voltrix_load_file_fuzzer -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus
	mkdir -p $(FUZZ_BUILD)/corpus-cli
	$(FUZZ_BUILD)/fuzz/voltrix_cli_run_fuzzer -max_total_time=$(FUZZ_SECONDS) -close_fd_mask=3 \
		-timeout=60 -rss_limit_mb=4096 -artifact_prefix=$(abspath $(FUZZ_BUILD))/ \
		$(abspath $(FUZZ_BUILD))/corpus-cli

demo: build
	@bash scripts/demo.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bench/voltrix_bench_*; do echo "== $$b"; "$$b"; done

gui: build
	@bash scripts/gui.sh $(BUILD)

# Both programs, their data, desktop entry, manual pages and completion
# under PREFIX (sudo make install for the default /usr/local).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A .deb of the same files under /usr, in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
