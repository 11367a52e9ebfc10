# The two commands a new machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The sanitized and fuzz builds check behaviour, not speed: light optimisation and line tables
# only halve their compile time.
SANITIZE_FLAGS = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
PREFIX ?= /usr/local
# Each step first checks for the tools it needs and installs what is missing (tools/setup).
SETUP = tools/setup

.PHONY: all run install uninstall package test test-plain test-sanitized fuzz-smoke fuzz soak \
  kill-soak every-single bench examples help-screens format format-check lint clean

all: build/build.ninja
	cmake --build build --target lendaxis lendaxis_documents -j $(JOBS)

run: all
	./build/lendaxis

# `make install PREFIX=... DESTDIR=...`: the program (stripped) in bin/, the manual page,
# LENDAXIS.DOC, the README, the copyright, the change log and the sample plans in
# share/doc/lendaxis/, and the shells' completion files (completion/). `make uninstall` removes them and the directories the installation made.
install: all
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

uninstall: build/build.ninja
	DESTDIR="$(DESTDIR)" cmake -DPREFIX="$(PREFIX)" -DLIST=build/installed_files.txt \
	  -P packaging/uninstall.cmake

# A Debian package of the same files under /usr: build/lendaxis_<version>_<arch>.deb, of the
# program alone, checked by lintian. cpack itself, since the build's package target builds
# everything first, the tests too.
package: all
	@$(SETUP) package
	cd build && cpack -G DEB
	lintian --fail-on error build/lendaxis_*.deb

# The program needs only a C++ compiler, CMake, Ninja and utf8proc.
build/build.ninja:
	@$(SETUP) build
	cmake -S . -B build $(CMAKE_FLAGS)

# A build tree configured before the test tools were installed is configured again, so that it
# picks them up.
test-plain:
	@$(SETUP) test
	@grep -qs program_tests build/build.ninja || cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	ctest --test-dir build -j $(JOBS) --output-on-failure

test-sanitized:
	@$(SETUP) test
	@grep -qs program_tests build-asan/build.ninja || \
	  cmake -S . -B build-asan $(CMAKE_FLAGS) -DLENDAXIS_SANITIZE=ON $(SANITIZE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-asan -j $(JOBS) --output-on-failure

# The format check first, so that a formatting slip fails at once (`make format` mends it), then
# the lint (under a minute on two cores), then the builds' tests.
test: format-check lint test-plain test-sanitized fuzz-smoke

# Each fuzz target runs over its corpus and then a fixed number of inputs, so that the smoke takes
# the same work on a slow machine as on a fast one; `make fuzz FUZZ_SECONDS=600` runs for a time.
FUZZ_RUNS ?= 2000
FUZZ_LIMIT ?= -runs=$(FUZZ_RUNS)
fuzz-smoke:
	@$(SETUP) fuzz
	@[ -f build-fuzz/build.ninja ] || \
	  CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DLENDAXIS_FUZZ=ON $(SANITIZE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	@set -e; for t in build-fuzz/*_fuzz; do \
	  [ -x "$$t" ] || continue; name=$$(basename $$t); \
	  corpus=$$(find . -path ./build\* -prune -o -type d -name "$${name}_corpus" -print | head -n 1); \
	  mkdir -p build-fuzz/work/$$name; \
	  echo "fuzzing $$name ($(FUZZ_LIMIT))"; \
	  $$t $(FUZZ_LIMIT) -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 \
	    build-fuzz/work/$$name $$corpus 2>build-fuzz/work/$$name.log \
	    || { tail -n 40 build-fuzz/work/$$name.log; exit 1; }; \
	done

fuzz:
	$(MAKE) fuzz-smoke FUZZ_LIMIT=-max_total_time=$(or $(FUZZ_SECONDS),600)

# The random-key soak of the whole program (`make test` runs a short one): a million keys on the
# plain build, where its memory is measured, then under the sanitizers. Each run takes a fresh
# seed and prints it; `make soak SOAK_SEED=n` replays one.
SOAK_KEYS ?= 1000000
ifndef SOAK_SEED
SOAK_SEED := $(shell od -An -N4 -tu4 /dev/urandom | tr -d ' ')
endif
soak:
	@$(SETUP) test
	@grep -qs program_tests build/build.ninja || cmake -S . -B build $(CMAKE_FLAGS)
	@grep -qs program_tests build-asan/build.ninja || \
	  cmake -S . -B build-asan $(CMAKE_FLAGS) -DLENDAXIS_SANITIZE=ON $(SANITIZE_FLAGS)
	cmake --build build --target program_tests -j $(JOBS)
	cmake --build build-asan --target program_tests -j $(JOBS)
	LENDAXIS_SOAK_KEYS=$(SOAK_KEYS) LENDAXIS_SOAK_SEED=$(SOAK_SEED) \
	  ./build/program_tests --gtest_filter='SessionSoak.RandomKeys*'
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LENDAXIS_SOAK_KEYS=$(SOAK_KEYS) LENDAXIS_SOAK_SEED=$(SOAK_SEED) \
	  ./build-asan/program_tests --gtest_filter='SessionSoak.RandomKeys*'

# The built program killed at random moments while it writes its files, many more times than the
# short run of `make test`; `make kill-soak KILLS=n SEED=s` chooses the count and replays a run.
KILLS ?= 5000
kill-soak:
	@$(SETUP) test
	@grep -qs program_tests build/build.ninja || cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	LENDAXIS_KILL_SOAK_KILLS=$(KILLS) LENDAXIS_KILL_SOAK_SEED=$(SEED) \
	  ./build/program_tests --gtest_filter='KillSoak.*'

# Every single of the ranges where the CSV and JSON figure texts take a quick way, against the
# report's masks and the library's shortest fixed form, and where a result file's figures are
# found without their text, against the text read back (a few minutes).
every-single:
	@$(SETUP) test
	@grep -qs program_tests build/build.ninja || cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build --target program_tests -j $(JOBS)
	LENDAXIS_EVERY_SINGLE=1 ./build/program_tests \
	  --gtest_filter='ReadableText.EverySingle*:ResultFigures.EverySingle*'

bench:
	@$(SETUP) bench
	@grep -qs lendaxis_bench build/build.ninja || cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build --target lendaxis_bench -j $(JOBS)
	./build/lendaxis_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The sample plans in examples/ are typed in and saved by the program's own S command; this
# writes them anew (testing/sample_plans_test.cpp holds the committed files to the same bytes).
examples:
	@$(SETUP) test
	@grep -qs program_tests build/build.ninja || cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build --target program_tests -j $(JOBS)
	LENDAXIS_WRITE_EXAMPLES=1 ./build/program_tests --gtest_filter='SamplePlans.EachFile*'

# The help screens are checked in as help/help_screens.txt; after a deliberate change of a help
# text this writes the file anew from the program (help/help_topics_test.cpp compares the two).
help-screens:
	@$(SETUP) test
	@grep -qs program_tests build/build.ninja || cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build --target program_tests -j $(JOBS)
	LENDAXIS_WRITE_HELP_SCREENS=1 ./build/program_tests --gtest_filter='HelpTopicsTest.*'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming the places, where a file is not as `make format` leaves it.
format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

# clang-tidy with the checks of .clang-tidy over the program's sources, in parallel, with the
# compile commands of build/: the .cpp files of every top-level folder but the test support, the
# benchmarks, the fuzz targets, the tools and the build trees, so that a new layer is linted
# as soon as it holds a file; the tests, benchmarks and fuzz targets beside the code are left out.
LINT_SOURCES = $(shell git ls-files '*/*.cpp' | grep -E '^[^/]+/[^/]+$$' \
  | grep -vE '^(testing|bench|fuzz|tools|build[^/]*)/' | grep -vE '_(test|bench|fuzz)\.cpp$$')
lint: build/build.ninja
	@$(SETUP) lint
	@if command -v run-clang-tidy >/dev/null; then \
	  run-clang-tidy -quiet -p build -j $(JOBS) $(addprefix $(CURDIR)/,$(LINT_SOURCES)); \
	else \
	  printf '%s\n' $(LINT_SOURCES) | xargs -P $(JOBS) -n 4 clang-tidy --quiet -p build; \
	fi

clean:
	rm -rf build build-asan build-fuzz
