/* The floor of a computation run's input and output: what the cheapest program does
 * with the same files. For each data file it reads the file whole, then writes the report's
 * and the aggregation file's sizes in blanks, each to a temporary file renamed over its
 * name beside the data file (the data file's name up to the first point of its own name,
 * then .KVL and .AGG), as the program writes its outputs; nothing is synced, since the
 * program syncs nothing there either.
 *
 * Usage: io_floor REPORT_BYTES AGGREGATION_BYTES DATA_FILE...
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char input[1 << 16];

/* `size` bytes of `bytes` under `name`, by a temporary file and a rename. */
static int put(const char* name, const char* bytes, size_t size) {
    char temporary[4096];
    if (snprintf(temporary, sizeof temporary, "%s.tmp", name) >= (int)sizeof temporary) {
        return -1;
    }
    const int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return -1;
    }
    for (size_t done = 0; done < size;) {
        const ssize_t wrote = write(fd, bytes + done, size - done);
        if (wrote < 0) {
            close(fd);
            return -1;
        }
        done += (size_t)wrote;
    }
    if (close(fd) != 0) {
        return -1;
    }
    return rename(temporary, name);
}

static int run(const char* data, const char* blanks, size_t reportBytes, size_t aggregationBytes) {
    const int fd = open(data, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    ssize_t got;
    while ((got = read(fd, input, sizeof input)) > 0) {
    }
    close(fd);
    if (got < 0) {
        return -1;
    }
    char name[4096];
    const char* own = strrchr(data, '/');
    const char* point = strchr(own != NULL ? own : data, '.');
    const size_t base = point != NULL ? (size_t)(point - data) : strlen(data);
    if (base + 5 > sizeof name) {
        return -1;
    }
    memcpy(name, data, base);
    memcpy(name + base, ".KVL", 5);
    if (put(name, blanks, reportBytes) != 0) {
        return -1;
    }
    memcpy(name + base, ".AGG", 5);
    return put(name, blanks, aggregationBytes);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: io_floor REPORT_BYTES AGGREGATION_BYTES DATA_FILE...\n");
        return 2;
    }
    const size_t reportBytes = strtoul(argv[1], NULL, 10);
    const size_t aggregationBytes = strtoul(argv[2], NULL, 10);
    const size_t largest = reportBytes > aggregationBytes ? reportBytes : aggregationBytes;
    char* blanks = malloc(largest + 1);
    if (blanks == NULL) {
        return 1;
    }
    memset(blanks, ' ', largest);
    for (int i = 3; i < argc; ++i) {
        if (run(argv[i], blanks, reportBytes, aggregationBytes) != 0) {
            perror(argv[i]);
            return 1;
        }
    }
    return 0;
}
