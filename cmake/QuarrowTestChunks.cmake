# Read by CTest when it starts (quarrow_test names it a test include file): lists the cases of
# one test program and adds a CTest test for each run of at most QUARROW_CHUNK consecutive
# cases of one suite, as "<prefix><suite>" (the whole suite) or "<prefix><suite>/<n>". The
# list is read again only when the program is newer than it. The build writes it as soon as it
# has linked the program (run with -DQUARROW_LIST_ONLY=ON -P): listed at CTest's start, one
# program after the other, the fifteen programs held the first 9 s of every test run.
#
# A process per case paid the program's start (a hundred libraries to load and relocate),
# Qt's, and the first font and style lookups, about 0.2 s of CPU, for each of over a thousand
# cases: five times the CPU of the cases' own work. A handful of cases of one suite share one
# process instead; each case still gets its own program folder and database from its fixture.
#
# Variables: QUARROW_PROGRAM (the test program), QUARROW_PREFIX, QUARROW_CHUNK,
# QUARROW_ENVIRONMENT (a list), QUARROW_LIST_FILE (where the tests are written),
# QUARROW_TIMEOUT, QUARROW_CMAKE (the cmake program: CTest does not set CMAKE_COMMAND),
# QUARROW_SETTINGS (the file that sets these: a list older than it, or than this file, is made
# again).

if(NOT EXISTS "${QUARROW_PROGRAM}")
  if(QUARROW_LIST_ONLY)
    return()
  endif()
  # Not built: one test that says so, as a missing program fails.
  add_test("${QUARROW_PREFIX}NOT_BUILT" "${QUARROW_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${QUARROW_LIST_FILE}" OR "${QUARROW_PROGRAM}" IS_NEWER_THAN "${QUARROW_LIST_FILE}"
   OR "${QUARROW_SETTINGS}" IS_NEWER_THAN "${QUARROW_LIST_FILE}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${QUARROW_LIST_FILE}")
  execute_process(
    COMMAND "${QUARROW_CMAKE}" -E env ${QUARROW_ENVIRONMENT} "${QUARROW_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${QUARROW_WORKING_DIRECTORY}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listing_result)
  if(NOT listing_result EQUAL 0)
    message(WARNING "${QUARROW_PROGRAM} --gtest_list_tests failed (${listing_result}): ${listing_errors}")
    if(QUARROW_LIST_ONLY)
      return()
    endif()
    add_test("${QUARROW_PREFIX}NOT_LISTED" "${QUARROW_PROGRAM}" --gtest_list_tests)
    return()
  endif()

  # The listing: a suite line "Suite." (with "  # TypeParam = …" after a typed one), then its
  # cases indented ("  Case", with "  # GetParam() = …" after a parameterised one).
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +#.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_${suite})
    elseif(line MATCHES "^  ([^ ]+)$" AND suite)
      list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  set(text "")
  foreach(suite IN LISTS suites)
    list(LENGTH cases_${suite} count)
    if(count EQUAL 0)
      continue()
    endif()
    # Runs of nearly equal length, none longer than the chunk.
    math(EXPR runs "(${count} + ${QUARROW_CHUNK} - 1) / ${QUARROW_CHUNK}")
    set(index 0)
    set(run 1)
    while(index LESS count)
      math(EXPR remaining_runs "${runs} - ${run} + 1")
      math(EXPR length "(${count} - ${index} + ${remaining_runs} - 1) / ${remaining_runs}")
      math(EXPR last "${index} + ${length} - 1")
      if(runs EQUAL 1)
        set(name "${QUARROW_PREFIX}${suite}")
        set(filter "${suite}.*")
      else()
        set(name "${QUARROW_PREFIX}${suite}/${run}")
        set(filter "")
        foreach(i RANGE ${index} ${last})
          list(GET cases_${suite} ${i} case)
          string(APPEND filter "${suite}.${case}:")
        endforeach()
      endif()
      string(APPEND text "add_test([==[${name}]==] [==[${QUARROW_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n")
      # Its cases for its cost: before CTest has times of its own (a fresh build) it starts the
      # runs of most cases first, so that the longest do not end the test run alone.
      string(APPEND text "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${QUARROW_TIMEOUT} COST ${length}"
        " WORKING_DIRECTORY [==[${QUARROW_WORKING_DIRECTORY}]==] ENVIRONMENT [==[${QUARROW_ENVIRONMENT}]==])\n")
      math(EXPR index "${last} + 1")
      math(EXPR run "${run} + 1")
    endwhile()
  endforeach()
  file(WRITE "${QUARROW_LIST_FILE}" "${text}")
endif()

if(NOT QUARROW_LIST_ONLY)
  include("${QUARROW_LIST_FILE}")
endif()
