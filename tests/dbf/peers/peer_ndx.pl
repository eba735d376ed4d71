#!/usr/bin/perl
# Prints the entries of an .ndx file as Perl's XBase::Index reads them, in its order:
# key, a tab, the record number. Usage: peer_ndx.pl FILE C|N (N also for date keys).
use strict;
use warnings;
use XBase::Index;

my ($file, $type) = @ARGV;
my $index = XBase::Index->new($file) or die XBase::Index->errstr;
$index->prepare_select or die $index->errstr;
binmode STDOUT;
while (my ($key, $record) = $index->fetch) {
  if ($type eq 'N') {
    printf "%.17g\t%d\n", $key, $record;
  } else {
    print "$key\t$record\n";
  }
}
