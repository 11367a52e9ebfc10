# The two commands a new machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all run test test-plain test-sanitized fuzz-smoke fuzz kill-soak bench format clean setup

all: build/build.ninja
	cmake --build build --target lendaxis -j $(JOBS)

run: all
	./build/lendaxis

# Installs what the build needs when the machine lacks it (Debian packages).
setup:
	@command -v cmake >/dev/null && command -v ninja >/dev/null && [ -d /usr/include/gtest ] \
	  && [ -d /usr/include/benchmark ] || { apt-get update && apt-get install -y \
	  cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev clang \
	  libclang-rt-14-dev; }

build/build.ninja: | setup
	cmake -S . -B build $(CMAKE_FLAGS)

build-asan/build.ninja: | setup
	cmake -S . -B build-asan $(CMAKE_FLAGS) -DLENDAXIS_SANITIZE=ON

build-fuzz/build.ninja: | setup
	CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DLENDAXIS_FUZZ=ON

test: test-plain test-sanitized fuzz-smoke

test-plain: build/build.ninja
	cmake --build build -j $(JOBS)
	ctest --test-dir build -j $(JOBS) --output-on-failure

test-sanitized: build-asan/build.ninja
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-asan -j $(JOBS) --output-on-failure

# Each fuzz target runs briefly over its corpus; `make fuzz FUZZ_SECONDS=600` runs longer.
FUZZ_SECONDS ?= 10
fuzz-smoke: build-fuzz/build.ninja
	cmake --build build-fuzz -j $(JOBS)
	@set -e; for t in build-fuzz/*_fuzz; do \
	  [ -x "$$t" ] || continue; name=$$(basename $$t); \
	  corpus=$$(find . -path ./build\* -prune -o -type d -name "$${name}_corpus" -print | head -n 1); \
	  mkdir -p build-fuzz/work/$$name; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 \
	    build-fuzz/work/$$name $$corpus 2>build-fuzz/work/$$name.log \
	    || { tail -n 40 build-fuzz/work/$$name.log; exit 1; }; \
	done

fuzz:
	$(MAKE) fuzz-smoke FUZZ_SECONDS=$(or $(FUZZ_SECONDS),600)

# The built program killed at random moments while it writes its files, many more times than the
# short run of `make test`; `make kill-soak KILLS=n SEED=s` chooses the count and replays a run.
KILLS ?= 5000
kill-soak: build/build.ninja
	cmake --build build -j $(JOBS)
	LENDAXIS_KILL_SOAK_KILLS=$(KILLS) LENDAXIS_KILL_SOAK_SEED=$(SEED) \
	  ./build/program_tests --gtest_filter='KillSoak.*'

bench: build/build.ninja
	cmake --build build --target lendaxis_bench -j $(JOBS)
	./build/lendaxis_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-fuzz
